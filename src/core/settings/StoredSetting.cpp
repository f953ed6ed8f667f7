/*
 * Gives a setting's default; a resource file's default is prefixed with resourceDir.
 */
#include "settings/StoredSetting.h"

SettingValue StoredSetting::defaultFor(const QString &resourceDir) const
{
    if (type == StoredType::ResourceFile)
        return resourceDir + std::get<QString>(defaultValue);
    return defaultValue;
}
