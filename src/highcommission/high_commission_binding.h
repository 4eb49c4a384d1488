#pragma once
// Binds the "高佣金【单板】" tab of a newly built MainWindow (search, pause,
// resume and stop, the shop boxes, the filter and the restore) and the
// picture preview of both result lists. Window thread.
#include "ui/window.h"

void BindHighCommissionTab(const Window& mainWindow);
