// "Print Log": asks for the range of log dates and starts the alarm-log report on a thread of its own.
#pragma once

// Runs on the calling runtime thread until OK or Cancel; the report it starts runs on without it.
void PrintLogWindow();
