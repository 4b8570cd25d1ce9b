#pragma once

namespace Organisation {
// Installs the timesheet's unit captions (lblJigyosho, lblBumon, lblBuka) as the openers of
// the unit's editor as a reference view on the month's closing date.
void registerSanshoViews();
} // namespace Organisation
