#pragma once

// The widget side of the message seam (core/msgbox.h): every box the program shows is a
// QMessageBox with the request's icon, title and buttons, over the active window.
namespace MessageBoxWidget {

// Installs the widget handler and the pointer reset (the hourglass goes before a message).
void install();

} // namespace MessageBoxWidget
