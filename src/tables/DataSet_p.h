#pragma once
// What the field and dataset pieces share (Field.cpp, DataSet.cpp); not for
// users of the store.

#include "DataSet.h"
#include "HeldKind.h"

// A value converted to a column's kind; EConvertError (or EDatabaseError for
// an integer out of its range) naming the field when it cannot be.
QVariant CoerceTo(TFieldType type, int size, const QVariant& value, const QString& name);
