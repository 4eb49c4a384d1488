#pragma once
// The page "过滤选项": 按钮_开始过滤a and the mode radios. Window thread.
#include "highcommission/high_commission_tab.h"

// Rebuilds 超级列表框1 from the snapshot in the selected mode, between the
// mode's two log lines. Not disabled during a search: the worker then goes
// on appending after the filtered rows.
void FilterHighCommissionList(const HighCommissionTab& tab);

// The range radios name the range in use on 标签_过滤a.
void BindFilterModeCaptions(const HighCommissionTab& tab);
