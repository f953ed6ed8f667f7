#pragma once
// Precompiled for the core library: the Qt headers nearly every file
// includes. No widgets here: the core links Qt Core and Gui only.
#include <QtCore>
#include <QtGui>
