#pragma once
// The lines a bench prints: each figure beside its target with ok or
// MISSED, and a summary whose status is the bench's exit code.

#include <QString>
#include <QStringList>

class TBenchReport {
public:
    // The widths of the name and value columns, so each bench keeps its layout.
    TBenchReport(int nameWidth, int valueWidth, int targetWidth = 10)
        : FNameWidth(nameWidth), FValueWidth(valueWidth), FTargetWidth(targetWidth) {}

    void Figure(const QString& name, const QString& value, const QString& target, bool ok);
    // A figure without a target, for reading beside the others.
    void Info(const QString& name, const QString& value);
    void Detail(const QString& text);
    // Prints how many targets were met and names the missed ones; 0 when
    // every target was met, 1 otherwise.
    int Summary() const;

private:
    void Line(const QString& name, const QString& value, const QString& target, const char* verdict) const;
    int FNameWidth, FValueWidth, FTargetWidth;
    QStringList FMissed;
    int FFigures = 0;
};
