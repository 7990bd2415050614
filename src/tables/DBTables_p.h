#pragma once
// What the pieces of the engine share (DBTables.cpp, Database.cpp,
// Table.cpp, Query.cpp): value conversions to and from the store, running a
// statement, and the name=value lines of parameters. Not for the engine's users.

#include "DBTables.h"
#include "HeldKind.h"

namespace DBTablesPrivate {
// A stored value as a field of the kind holds it, and back.
QVariant FromSql(TFieldType type, const QVariant& v);
QVariant ToSql(TFieldType type, const QVariant& v);
// A bound value of unknown kind (parameters): logical and date values as the store keeps them.
QVariant ToSqlAny(const QVariant& v);
void Bind(QSqlQuery& query, const QVariantList& params);
void Exec(QSqlQuery& query, const QString& what); // raises the store's error
// The value of the line "name=value" (name ignoring case); empty when none.
QString ValueOf(const QStringList& lines, const QString& name);
// The SQLite column type a field definition is created with.
QString DeclaredType(const TFieldDef& def);
} // namespace DBTablesPrivate

using namespace DBTablesPrivate;
