#pragma once
// Typed access to the fields of a note's 512-byte options block. The block
// keeps its fixed byte positions because it is written to the notes file
// unchanged; multi-byte values are little-endian and unaligned. Shared by
// the note in memory and the stored record, which both hold `options`.

#include "notes/ByteOrder.h"

#include <array>
#include <cstdint>

namespace NoteOptionPos {
constexpr int calendarSet = 0;
constexpr int monthly = 1;
constexpr int months = 2; // January .. December at 2..13
constexpr int weekDays = 13; // the same byte as December
constexpr int addModDate = 337;
constexpr int modDate = 338;
constexpr int useSkin = 346;
constexpr int skinIndex = 347;
constexpr int reminderActive = 351;
constexpr int reminderDate = 352;
constexpr int reminderTime = 360;
constexpr int alignSet = 368;
constexpr int headAlign = 369;
constexpr int textAlign = 370;
} // namespace NoteOptionPos

using NoteOptionsBlock = std::array<uint8_t, 512>;

// Week-day bits of `weekDays`: bit 0 "Daily", bits 1..7 Sunday .. Saturday.
constexpr uint8_t WeekDaysEveryDay = 255;

template <typename Owner>
class NoteOptionFields
{
public:
    uint8_t calendarSet() const { return byte(NoteOptionPos::calendarSet); }
    void setCalendarSet(uint8_t value) { setByte(NoteOptionPos::calendarSet, value); }
    uint8_t monthly() const { return byte(NoteOptionPos::monthly); }
    void setMonthly(uint8_t value) { setByte(NoteOptionPos::monthly, value); }
    // month 0 = January .. 11 = December (December shares its byte with weekDays).
    uint8_t months(int month) const { return self().options.at(NoteOptionPos::months + month); }
    void setMonths(int month, uint8_t value) { self().options.at(NoteOptionPos::months + month) = value; }
    uint8_t weekDays() const { return byte(NoteOptionPos::weekDays); }
    void setWeekDays(uint8_t value) { setByte(NoteOptionPos::weekDays, value); }

    uint8_t addModDate() const { return byte(NoteOptionPos::addModDate); }
    void setAddModDate(uint8_t value) { setByte(NoteOptionPos::addModDate, value); }
    double modDate() const { return ByteOrder::readDouble(at(NoteOptionPos::modDate)); }
    void setModDate(double value) { ByteOrder::writeDouble(at(NoteOptionPos::modDate), value); }

    uint8_t useSkin() const { return byte(NoteOptionPos::useSkin); }
    void setUseSkin(uint8_t value) { setByte(NoteOptionPos::useSkin, value); }
    int32_t skinIndex() const { return ByteOrder::readInt32(at(NoteOptionPos::skinIndex)); }
    void setSkinIndex(int32_t value) { ByteOrder::writeInt32(at(NoteOptionPos::skinIndex), value); }

    uint8_t reminderActive() const { return byte(NoteOptionPos::reminderActive); }
    void setReminderActive(uint8_t value) { setByte(NoteOptionPos::reminderActive, value); }
    double reminderDate() const { return ByteOrder::readDouble(at(NoteOptionPos::reminderDate)); }
    void setReminderDate(double value) { ByteOrder::writeDouble(at(NoteOptionPos::reminderDate), value); }
    double reminderTime() const { return ByteOrder::readDouble(at(NoteOptionPos::reminderTime)); }
    void setReminderTime(double value) { ByteOrder::writeDouble(at(NoteOptionPos::reminderTime), value); }

    uint8_t alignSet() const { return byte(NoteOptionPos::alignSet); }
    void setAlignSet(uint8_t value) { setByte(NoteOptionPos::alignSet, value); }
    uint8_t headAlign() const { return byte(NoteOptionPos::headAlign); }
    void setHeadAlign(uint8_t value) { setByte(NoteOptionPos::headAlign, value); }
    uint8_t textAlign() const { return byte(NoteOptionPos::textAlign); }
    void setTextAlign(uint8_t value) { setByte(NoteOptionPos::textAlign, value); }

private:
    const Owner &self() const { return static_cast<const Owner &>(*this); }
    Owner &self() { return static_cast<Owner &>(*this); }
    uint8_t byte(int pos) const { return self().options[pos]; }
    void setByte(int pos, uint8_t value) { self().options[pos] = value; }
    const uint8_t *at(int pos) const { return self().options.data() + pos; }
    uint8_t *at(int pos) { return self().options.data() + pos; }
};
