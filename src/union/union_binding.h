#pragma once
// Binds the "淘宝" tab's union search controls of a newly built MainWindow:
// the start button, the scopes and themes, the panel rules and the status
// line. Window thread.
#include "ui/window.h"

void BindUnionTab(const Window& mainWindow);
