/*
 * Draws each colour-scheme row in three layers: the style's own item background and selection with
 * text and icon removed, then a swatch from the item's three Rgb roles, then the scheme's name to
 * the right of it. sizeHint widens the style's hint by the swatch so the name still fits.
 */
#include "dialogs/ColorSchemeDelegate.h"

#include "platform/Color.h"

#include <QApplication>
#include <QPainter>

void ColorSchemeDelegate::paintSwatch(QPainter *painter, const QRect &rect, const QModelIndex &index)
{
    const auto colorOf = [&index](int role) { return toQColor(index.data(role).value<Rgb>()); };
    painter->save();
    painter->fillRect(rect, colorOf(backgroundRole));
    // Bars are 4 px in from each side. A 28 px swatch gives a 20 px header bar two pixels thick at
    // a third of the height, and a 16 px text bar one pixel thick at two thirds.
    const int barLeft = rect.left() + 4, barWidth = rect.width() - 8;
    painter->fillRect(QRect(barLeft, rect.top() + rect.height() / 3 - 1, barWidth, 2), colorOf(headerRole));
    painter->fillRect(QRect(barLeft + 2, rect.top() + 2 * rect.height() / 3, barWidth - 4, 1), colorOf(textRole));
    painter->setPen(QColor(96, 96, 96));
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

void ColorSchemeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The row's own background (and selection) first, without text or icon.
    QStyleOptionViewItem row(option);
    initStyleOption(&row, index);
    // The name is taken before the text is cleared, because it is drawn later beside the swatch.
    const QString name = row.text;
    row.text.clear();
    row.icon = QIcon();
    row.features &= ~QStyleOptionViewItem::HasDecoration;
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &row, painter, option.widget);

    const QRect swatch(option.rect.left() + 3, option.rect.top() + 2, swatchWidth, option.rect.height() - 4);
    paintSwatch(painter, swatch, index);

    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    const QRect textRect = option.rect.adjusted(swatchWidth + 10, 0, -2, 0);
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, name);
    painter->restore();
}

QSize ColorSchemeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(size.width() + swatchWidth + 8);
    // At least 18 px high, so the swatch keeps 14 px after its 2 px top and bottom insets.
    size.setHeight(std::max(size.height(), 18));
    return size;
}
