#pragma once
// The 选品库 window's entry points, all on the window thread. The window
// reads the library on a thread of its own (app/library_window_reader.h)
// and never waits for it; closing the window ends that thread.
#include <string>

// Opens the 选品库 window on the library in `folder` (raises it when already
// open). A missing or unreadable library opens the window all the same; its
// status line says why it lists nothing.
void OpenLibraryWindow(const std::string& folder);
// The picks changed elsewhere (items added from a result list): an open
// window reads its rows again.
void LibraryPicksChanged();
// Closes it if open (program end, tests).
void CloseLibraryWindow();
