#pragma once
// Local SQL over one database, with its parameters.

#include "DBClient.h"

#include <QSqlQuery>

#include <memory>

// A parameter of a local SQL statement.
class TParam {
public:
    QString Name;
    QVariant Value;
    bool Bound = false; // set by the caller (else taken from the master row)
    void SetValue(const QVariant& value) { Value = value; Bound = true; }
    void SetAsString(const QString& v) { SetValue(v); }
    void SetAsInteger(int v) { SetValue(v); }
    void SetAsFloat(double v) { SetValue(v); }
    void SetAsDateTime(TDateTime v) { SetValue(v); }
    void SetAsBoolean(bool v) { SetValue(v); }
    void Clear() { Value = QVariant(); Bound = false; }
};

class TParams {
public:
    int Count() const { return int(FItems.size()); }
    TParam& Items(int index) { return FItems[index]; }
    TParam* FindParam(const QString& name);
    TParam& ParamByName(const QString& name); // EDatabaseError naming it
    void Rebuild(const QStringList& names);  // keeps values of names kept
    void ClearValues();

private:
    QList<TParam> FItems;
};

// Local SQL over one database: the statement lines are the system's local
// SQL; they are translated to SQLite in one place (LocalSql.h).
class TQuery : public TMemoryDataSet {
    Q_OBJECT
public:
    explicit TQuery(QObject* owner = nullptr);
    ~TQuery() override;
    QString DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const QString& name);
    QStringList SQL() const { return FSQL; }
    void SetSQL(const QStringList& lines);
    void SetSQLText(const QString& text) { SetSQL(QStringList{text}); }
    TParams& Params();
    TParam& ParamByName(const QString& name) { return Params().ParamByName(name); }
    // Parameters not set by the caller take the same-named field of this
    // source's current row; the query runs again when that row changes.
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);
    void ExecSQL();
    int RowsAffected() const { return FRowsAffected; }
    bool CanModify() const override { return false; }

protected:
    void InternalInitFieldDefs() override;
    void InternalOpen() override;
    void InternalRefresh() override;

private:
    class TParamLink;
    void Prepare();
    QSqlQuery Execute();
    QString FDatabaseName;
    QStringList FSQL;
    TParams FParams;
    bool FPrepared = false;
    QString FSqliteText;
    QStringList FParamOrder, FTables;
    int FRowsAffected = 0;
    QSqlQuery FOpenQuery;
    std::unique_ptr<TParamLink> FParamLink;
};
