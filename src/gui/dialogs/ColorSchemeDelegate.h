#pragma once
// Draws an item of the colour-scheme box: a swatch of the scheme's
// background with its header and text colours as two bars, then its name.
// The colours come from the item's ColorRole data.

#include <QStyledItemDelegate>

class ColorSchemeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Item data roles holding the three Rgb values of a scheme.
    static constexpr int backgroundRole = Qt::UserRole + 1;
    static constexpr int headerRole = Qt::UserRole + 2;
    static constexpr int textRole = Qt::UserRole + 3;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Draws the swatch of a scheme into rect (also used for the closed box).
    static void paintSwatch(QPainter *painter, const QRect &rect, const QModelIndex &index);
    static constexpr int swatchWidth = 28;
};
