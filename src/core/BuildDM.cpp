/*
 * Keeps every live TBuildDataModule in one shared list: each constructor appends itself, each
 * destructor removes itself, and lookups walk the list in construction order.
 */
#include "BuildDM.h"

#include "MorlenTables.h"

namespace {
// A function-local static, so the list exists before the first module's constructor uses it.
QList<TBuildDataModule*>& Registry() {
    static QList<TBuildDataModule*> modules;
    return modules;
}
} // namespace

TBuildDataModule::TBuildDataModule(QObject* AOwner) : TComponent(AOwner) { Registry().append(this); }

TBuildDataModule::~TBuildDataModule() { Registry().removeOne(this); }

void TBuildDataModule::CopyTable(TClientDataSet* target, TClientDataSet* source) { ::CopyTable(target, source); }

void TBuildDataModule::AssignFrom(TBuildDataModule* /*other*/) {}

QList<TBuildDataModule*> DataModules() { return Registry(); }

TDataSource* NewSource(QObject* owner, const QString& name, TDataSet* dataSet) {
    auto* source = new TDataSource(owner);
    source->SetName(name);
    source->SetDataSet(dataSet);
    return source;
}

// Gives the earliest-registered module that is a TCountryDataModuleBase, or nullptr if none is.
TCountryDataModuleBase* FirstCountryDataModule() {
    for (TBuildDataModule* module : Registry())
        if (auto* country = qobject_cast<TCountryDataModuleBase*>(module))
            return country;
    return nullptr;
}
