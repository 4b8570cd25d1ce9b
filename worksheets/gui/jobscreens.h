#pragma once

// After the stored work has changed (a work sheet closed after storing it, prices saved with
// their re-pricing): an open work-sheet list reads its month again, an open job list reads its
// jobs again and keeps its selected job, and an open job editor shows its job again.
void refreshJobScreens();
