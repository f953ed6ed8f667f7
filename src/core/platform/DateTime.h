#pragma once
// Dates and times as the stored files keep them: a double counting days
// since 30 December 1899, the time of day as the fraction.

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

using DateTime = double;

// The program reads the current moment only through Now(), so tests can set
// the clock. An empty function puts the system clock back.
using ClockFunction = std::function<DateTime()>;
DateTime now();
void setClock(ClockFunction clock);
DateTime systemNow();

void decodeDate(DateTime value, uint16_t &year, uint16_t &month, uint16_t &day);
void decodeTime(DateTime value, uint16_t &hour, uint16_t &minute, uint16_t &second, uint16_t &msec);
DateTime encodeDate(int year, int month, int day);
DateTime encodeTime(int hour, int minute, int second, int msec = 0);
DateTime encodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec = 0);

// 1 = Sunday .. 7 = Saturday.
int dayOfWeek(DateTime value);

// ISO 8601 week decoding: the year and month M' that own the Monday-to-Sunday
// week containing the date (the month of that week's Thursday).
void decodeIsoWeekMonth(DateTime value, uint16_t &year, uint16_t &month);

// Date and time in the user's locale: short date, then the time with seconds;
// the time is left out when the value has no time part.
QString dateTimeToStr(DateTime value);

QDateTime toQDateTime(DateTime value);
DateTime fromQDateTime(const QDateTime &value);
