#pragma once
// One setting of notes.cfg as its reader and its writer see it: where it
// is kept, how its value is written, its default, the field of the settings
// record it fills and the batch of keys it is written in.

#include <QString>
#include <functional>
#include <limits>
#include <optional>
#include <variant>

class Settings;

// A value as the table hands it between the settings record and the file.
// Text-like types hold a QString, Integer and Byte an int, Flag a bool,
// Decimal a float, Place an optional int.
using SettingValue = std::variant<bool, int, float, QString, std::optional<int>>;

enum class StoredType {
    Text,         // a string
    ResourceFile, // a file's path; the default names a file of the resource folder
    Integer,      // decimal, or hexadecimal after "0x" or "$"
    Byte,         // an integer of which the low byte counts
    Flag,         // 1 or 0
    Decimal,      // a float, written as the shortest decimal that reads back as it
    Place,        // an integer that may be not set (not written then)
    Signature,    // text as hex bytes of its UTF-8, an older file's in its code page;
                  // empty reads as the first caption of the texts of the moment
    LanguageName, // a language's name, an older file's in that language's code page
};

struct StoredSetting
{
    QString section;
    QString key;
    StoredType type = StoredType::Integer;
    SettingValue defaultValue;
    std::function<SettingValue(const Settings &)> get;
    std::function<void(Settings &, const SettingValue &)> set;
    // A stored number below it gives the default.
    int minimum = std::numeric_limits<int>::min();
    // Written in the first batch of keys, before dnote.dat; else in the second.
    bool beforeDefaultNote = true;

    // The default for a program whose resources are in resourceDir.
    SettingValue defaultFor(const QString &resourceDir) const;
};
