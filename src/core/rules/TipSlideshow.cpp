#include "rules/TipSlideshow.h"

#include "platform/Random.h"

#include <cstdlib>

Tip tipFromRow(const QString &row)
{
    // Without a "." the title is empty and the body loses the row's first
    // character, as if the "." stood before it.
    const qsizetype dot = row.indexOf(QLatin1Char('.'));
    Tip tip;
    tip.title = dot < 0 ? QString() : row.left(dot);
    tip.body = row.mid(dot + 2);
    tip.body.replace(QLatin1Char('|'), QLatin1Char('\n'));
    return tip;
}

void TipSlideshow::setTips(const QStringList &rows)
{
    m_tips.clear();
    for (int i = 0; i < TipCount; ++i)
        m_tips.append(tipFromRow(i < rows.size() ? rows[i] : QString()));
    m_index = -1;
}

bool TipSlideshow::schemeTaken(int scheme, int exceptTip) const
{
    for (int i = 0; i < m_tips.size(); ++i)
        if (i != exceptTip && m_tips[i].scheme == scheme)
            return true;
    return false;
}

TipSlideshow::Step TipSlideshow::next(RandomSource &random, QPoint previous)
{
    Step step;
    if (m_tips.isEmpty())
        setTips({});
    if (++m_index >= m_tips.size())
        m_index = 0;
    step.tip = m_index;
    if (m_index == 0) {
        step.newCycle = true;
        for (Tip &tip : m_tips)
            tip.scheme = -1;
    }

    // At most eight other tips hold a scheme, so one of the nine is free.
    int scheme = 0;
    do
        scheme = random.random(SchemeCount);
    while (schemeTaken(scheme, m_index));
    m_tips[m_index].scheme = scheme;
    step.scheme = scheme;

    const int bottom = PictureSize.height() - NoteSize.height() - Margin;
    const int right = PictureSize.width() - NoteSize.width() - Margin;
    QPoint place;
    do {
        place.setY(random.randomRange(Margin, bottom));
        place.setX(random.randomRange(Margin, right));
    } while (std::abs(place.y() - previous.y()) < MinVerticalDistance
             && std::abs(place.x() - previous.x()) < MinHorizontalDistance);
    step.place = place;
    return step;
}
