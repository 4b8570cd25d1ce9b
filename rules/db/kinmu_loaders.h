#pragma once

// Load the session company's work patterns, reasons and holiday patterns from the database into
// the engine's tables (rules/kinmu_tables.h). A failed query is reported by the database class
// and leaves the table as it was.
void GsubGetKinmuTaikei();
void GsubGetJiyu();
void GsubGetKyujitsuPatternList();
