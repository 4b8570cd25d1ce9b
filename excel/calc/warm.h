#pragma once
#include "excel/calc/application.h"
#include <memory>

// The one headless instance kept for the reports that are printed or saved: started by the
// first such report, handed to the next with no document left open, and ended at the program's
// end, after ten idle minutes, or when it no longer answers (a call past the deadline). Reports
// shown to the user never use it: each gets an instance of its own. GUI thread only.
namespace Calc::Warm {

// The kept instance when it still answers, holds no document and has not been idle too long,
// with the options' deadline; else a new one (the old one ended). Throws Calc::Error.
std::unique_ptr<Application> take(const StartOptions &options);
// Keeps the instance for the next report: its documents closed. One that no longer answers, or
// keeps a document, is ended instead.
void giveBack(std::unique_ptr<Application> app);
// Ends the kept instance (the program's end; also after the idle time).
void end();

// The kept instance's process (-1: none).
qint64 processId();
// Tests: the idle time after which the kept instance ends (ten minutes), and whether instances
// are kept at all.
void setIdleLimit(int ms);
void setEnabled(bool on);

} // namespace Calc::Warm
