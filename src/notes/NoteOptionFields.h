#pragma once
// Typed access to the fields of a note's 512-byte options block and to its
// alarm kind. The block keeps its fixed byte positions because it is written
// to the notes file unchanged; multi-byte values are little-endian and
// unaligned. Shared by the note in memory and the stored record, which both
// hold `Options` and the three kind bytes.

#include "notes/ByteOrder.h"

#include <array>
#include <cstdint>

namespace NoteOptionPos {
constexpr int CalendarSet = 0;
constexpr int Monthly = 1;
constexpr int Months = 2; // January .. December at 2..13
constexpr int WeekDays = 13; // the same byte as December
constexpr int AddModDate = 337;
constexpr int ModDate = 338;
constexpr int UseSkin = 346;
constexpr int SkinIndex = 347;
constexpr int ReminderActive = 351;
constexpr int ReminderDate = 352;
constexpr int ReminderTime = 360;
constexpr int AlignSet = 368;
constexpr int HeadAlign = 369;
constexpr int TextAlign = 370;
} // namespace NoteOptionPos

using NoteOptionsBlock = std::array<uint8_t, 512>;

// Week-day bits of `WeekDays`: bit 0 "Daily", bits 1..7 Sunday .. Saturday.
constexpr uint8_t WeekDaysEveryDay = 255;

template <typename Owner>
class NoteOptionFields
{
public:
    // AlarmKind = KindBit0 + 2 * KindBit1 + 4 * KindBit2 (0..7).
    int AlarmKind() const { return (self().KindBit0 ? 1 : 0) + (self().KindBit1 ? 2 : 0) + (self().KindBit2 ? 4 : 0); }
    void SetAlarmKind(int kind)
    {
        self().KindBit0 = kind & 1 ? 1 : 0;
        self().KindBit1 = kind & 2 ? 1 : 0;
        self().KindBit2 = kind & 4 ? 1 : 0;
    }

    uint8_t CalendarSet() const { return byte(NoteOptionPos::CalendarSet); }
    void setCalendarSet(uint8_t value) { setByte(NoteOptionPos::CalendarSet, value); }
    uint8_t Monthly() const { return byte(NoteOptionPos::Monthly); }
    void setMonthly(uint8_t value) { setByte(NoteOptionPos::Monthly, value); }
    // month 0 = January .. 11 = December (December shares its byte with WeekDays).
    uint8_t Months(int month) const { return self().Options.at(NoteOptionPos::Months + month); }
    void setMonths(int month, uint8_t value) { self().Options.at(NoteOptionPos::Months + month) = value; }
    uint8_t WeekDays() const { return byte(NoteOptionPos::WeekDays); }
    void setWeekDays(uint8_t value) { setByte(NoteOptionPos::WeekDays, value); }

    uint8_t AddModDate() const { return byte(NoteOptionPos::AddModDate); }
    void setAddModDate(uint8_t value) { setByte(NoteOptionPos::AddModDate, value); }
    double ModDate() const { return ByteOrder::ReadDouble(at(NoteOptionPos::ModDate)); }
    void setModDate(double value) { ByteOrder::WriteDouble(at(NoteOptionPos::ModDate), value); }

    uint8_t UseSkin() const { return byte(NoteOptionPos::UseSkin); }
    void setUseSkin(uint8_t value) { setByte(NoteOptionPos::UseSkin, value); }
    int32_t SkinIndex() const { return ByteOrder::ReadInt32(at(NoteOptionPos::SkinIndex)); }
    void setSkinIndex(int32_t value) { ByteOrder::WriteInt32(at(NoteOptionPos::SkinIndex), value); }

    uint8_t ReminderActive() const { return byte(NoteOptionPos::ReminderActive); }
    void setReminderActive(uint8_t value) { setByte(NoteOptionPos::ReminderActive, value); }
    double ReminderDate() const { return ByteOrder::ReadDouble(at(NoteOptionPos::ReminderDate)); }
    void setReminderDate(double value) { ByteOrder::WriteDouble(at(NoteOptionPos::ReminderDate), value); }
    double ReminderTime() const { return ByteOrder::ReadDouble(at(NoteOptionPos::ReminderTime)); }
    void setReminderTime(double value) { ByteOrder::WriteDouble(at(NoteOptionPos::ReminderTime), value); }

    uint8_t AlignSet() const { return byte(NoteOptionPos::AlignSet); }
    void setAlignSet(uint8_t value) { setByte(NoteOptionPos::AlignSet, value); }
    uint8_t HeadAlign() const { return byte(NoteOptionPos::HeadAlign); }
    void setHeadAlign(uint8_t value) { setByte(NoteOptionPos::HeadAlign, value); }
    uint8_t TextAlign() const { return byte(NoteOptionPos::TextAlign); }
    void setTextAlign(uint8_t value) { setByte(NoteOptionPos::TextAlign, value); }

private:
    const Owner &self() const { return static_cast<const Owner &>(*this); }
    Owner &self() { return static_cast<Owner &>(*this); }
    uint8_t byte(int pos) const { return self().Options[pos]; }
    void setByte(int pos, uint8_t value) { self().Options[pos] = value; }
    const uint8_t *at(int pos) const { return self().Options.data() + pos; }
    uint8_t *at(int pos) { return self().Options.data() + pos; }
};
