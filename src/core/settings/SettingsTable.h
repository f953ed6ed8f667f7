#pragma once
// Every setting notes.cfg keeps, one row each, in the order they are
// written: the Settings constructor takes the defaults from it, loadConfig
// reads and saveConfig writes by walking it. A new stored setting is one
// row here and its field in Settings.

#include "settings/StoredSetting.h"

#include <vector>

const std::vector<StoredSetting> &storedSettings();
