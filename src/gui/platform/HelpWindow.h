#pragma once
// The help page in a window of the program's own, for a desktop where no
// web browser is there to show it: the same page, its links to its own
// sections working.

#include <QTextBrowser>

class HelpWindow : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Shows the page, at the section its fragment names.
    void showPage(const QUrl &page);
};
