#pragma once
// What the journal page's tests share: a patient with one examination, the
// combo boxes of a factor's row, typing a value as a doctor does, and the
// answer to the settings' warnings.

#include "ModalAnswer.h"
#include "tst_WorkFormFixture.h"

#include "BvAdjustGrid.h"
#include "SettingsWarningFM.h"

#include <QLineEdit>
#include <QPushButton>

inline TModalAnswer::TAct AnswerWarning(bool yes) {
    return [yes](QWidget* window) {
        auto* warning = qobject_cast<TSettingsWarningForm*>(window);
        QVERIFY(warning);
        QTest::mouseClick(yes ? warning->Button1 : warning->Button2, Qt::LeftButton);
    };
}

// The panel of a grid that shows the factor's row.
inline QWidget* PanelOf(TBvAdjustGrid* grid, int riskId) {
    for (int i = 0; i < grid->PanelCount(); ++i)
        if (grid->PanelValue(i, "Risk id").toInt() == riskId)
            return grid->Panel(i);
    return nullptr;
}

inline TBvPanelCombo* ComboOf(TBvAdjustGrid* grid, int riskId, const char* name) {
    QWidget* panel = PanelOf(grid, riskId);
    return panel ? panel->findChild<TBvPanelCombo*>(name) : nullptr;
}

// Types over a combo box's text and leaves it with Tab; the deferred post
// then happens.
inline void TypeValue(TBvPanelCombo* combo, const QString& text) {
    QVERIFY(combo);
    combo->setFocus(Qt::MouseFocusReason);
    Settle();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, text);
    QTest::keyClick(combo, Qt::Key_Tab);
    QTest::qWait(30);
}

// A man born on New Year's Day 1966 with one examination at 60: blood
// pressure 140/130, cholesterol 6.5/5, HDL 1.1, no smoking, 85 kg, 170 cm.
inline void SixtyYearOld(TPatientRows rows) {
    rows.Patient(1, EncodeDate(1966, 1, 1), "0001", "Erik", "Holm");
    rows.Base(1, 5, 0);
    rows.Base(1, 6, 0);
    rows.Base(1, 7, 0);
    rows.Base(1, 8, 170);
    rows.Base(1, 9, 0);
    rows.Journal(10, 1, EncodeDate(2026, 7, 1));
    rows.Exam(10, 1, 140, 130);
    rows.Exam(10, 2, 6.5, 5);
    rows.Exam(10, 3, 0, 0);
    rows.Exam(10, 4, 85, 80);
    rows.Exam(10, 19, 1.1, 1.1);
    rows.Exam(10, 33, 29.4, 27.7);
}
