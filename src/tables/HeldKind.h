#pragma once
// The kind of a value a row holds and whether it is null, read in place:
// views, searches and filters compare values many times a row, and QVariant
// asks QtCore for both on every call.

#include <QVariant>

// The QMetaType id of the value held; 0 for none or a null value (what
// `!isValid() || isNull()` tells).
inline int HeldKind(const QVariant& value) {
    const QVariant::DataPtr& d = value.data_ptr();
    const QtPrivate::QMetaTypeInterface* type = d.typeInterface();
    if (!type || d.is_null)
        return 0;
    if (QMetaType::TypeFlags(type->flags) & QMetaType::IsPointer)
        return value.isNull() ? 0 : d.type().id();
    return d.type().id();
}

inline bool IsNullValue(const QVariant& value) { return HeldKind(value) == 0; }

// The number a value holds, read in place for the kinds rows hold; `kind` is
// its HeldKind.
inline double HeldNumber(const QVariant& value, int kind) {
    switch (kind) {
    case QMetaType::Double: return *static_cast<const double*>(value.constData());
    case QMetaType::Int: return *static_cast<const int*>(value.constData());
    case QMetaType::LongLong: return double(*static_cast<const qlonglong*>(value.constData()));
    case QMetaType::Bool: return *static_cast<const bool*>(value.constData()) ? 1 : 0;
    default: return value.toDouble();
    }
}
