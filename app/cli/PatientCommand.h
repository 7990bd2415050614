#pragma once
// tavlo-cli export-patients / import-patients: patient files on the
// installation's databases, through the same modules as the work window;
// export-all: the complete export; update: the medical-system update of
// one patient.

#include <QIODevice>
#include <QString>
#include <QStringList>

QString ExportPatientsCommandUsage();
QString ImportPatientsCommandUsage();
int RunExportPatientsCommand(const QStringList& arguments, QIODevice& output, QIODevice& errors);
int RunImportPatientsCommand(const QStringList& arguments, QIODevice& output, QIODevice& errors);
QString ExportAllCommandUsage();
int RunExportAllCommand(const QStringList& arguments, QIODevice& output, QIODevice& errors);
QString UpdateCommandUsage();
int RunUpdateCommand(const QStringList& arguments, QIODevice& output, QIODevice& errors);
