#include "dialogs/TFormNew.h"

TFormNew::TFormNew(QWidget *owner) : QDialog(owner)
{
}

TFormNew::~TFormNew() = default;

void TFormNew::ApplyLanguage()
{
}
