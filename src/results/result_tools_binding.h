#pragma once
// Binds the result list tools to MainWindow: the union list's filter page
// buttons, both result lists' popup menus and their header sorting.
#include "ui/window.h"

void BindResultTools(const Window& main);
