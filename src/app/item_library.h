#pragma once
// The item library (选品库) at the program's side: its recorder, started
// with the program, that the searches hand their rows to; the one status
// line said when it cannot record; the rows of both result lists whose item
// the library had not seen before the current search, drawn in bold; the
// title cells' tooltips with what the library knows of the item; the lists'
// "加入选品库" entries; and the options menu's recording switch and
// "清空选品库历史". Window thread only, except where said.
#include <string>

#include "ui/window.h"

// Starts recording into the library in `folder` (its file is made there
// when missing). Call before the main window is built; a second call ends
// the first library.
void StartItemLibrary(const std::string& folder);
// The folder of the library in use; empty when none was started.
std::string ItemLibraryFolder();
// Binds the lists, their menus and the options menu of `main`.
void BindItemLibrary(const Window& main);
// Waits until every row handed to the recorder is committed (tests, and
// the program's end). Any thread.
void FlushItemLibrary();
// Commits what is queued and closes the library: nothing is recorded after.
void StopItemLibrary();
