// "Print To Do List": asks for the range of due dates and starts the to-do report on a thread of its own.
#pragma once

// Runs on the calling runtime thread until OK or Cancel; the report it starts runs on without it.
void PrintToDoList();
