// A new patient as a doctor types it: the birth date at once after "New
// patient", Tab on through the names into the base values; and a new
// patient left before it has a birth date, which the doctor keeps or
// discards, in English and Danish.

#include "ModalAnswer.h"
#include "TestMain.h"
#include "JournalPageHelpers.h"

#include "RecError.h"
#include "TvWorkJournalDM.h"

#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>

namespace {
const char* DiscardQuestionEn = "The new patient has no date of birth. Discard the patient?";
const char* DiscardQuestionDa = "Den nye patient har ingen fødselsdato. Skal patienten kasseres?";

// Answers a question box with its Yes or No button, whatever its language.
TModalAnswer::TAct Answer(bool yes) {
    return [yes](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        QVERIFY2(box, window ? window->metaObject()->className() : "no window");
        QAbstractButton* button = nullptr;
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == (yes ? QMessageBox::YesRole : QMessageBox::NoRole))
                button = b;
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    };
}

void ClickTab(QTabWidget* pages, QWidget* page) {
    QTabBar* bar = pages->findChild<QTabBar*>();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(pages->indexOf(page)).center());
}

void NewPatientByShortcut(TTvWorkForm* form) {
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : form;
    QTest::keyClick(focused, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
}
} // namespace

class TestWorkFormNewPatient : public QObject {
    Q_OBJECT
    TWorkFixture F;

    TTvWorkJournalDataModule* Journal() const { return F.Material->WorkJournal(); }

private slots:
    void initTestCase() { F.Start("WorkNewPatientSeed"); }
    void init() { SixtyYearOld(F.Reset()); }
    void cleanup() { F.Close(); }
    void cleanupTestCase() { F.Stop(); }

    // The keys go where the focus is, from the shortcut on: the birth date
    // is taken as typed, Tab moves on as the patient is read out.
    void typedFromTheKeyboard_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("id"); // typed where the country has the doctor type it
        QTest::newRow("en") << "en/gb" << "";
        QTest::newRow("da") << "da/dk" << "1234";
    }
    void typedFromTheKeyboard() {
        QFETCH(QString, language);
        QFETCH(QString, id);
        TTvWorkForm* form = F.OpenOnJournal(language);
        form->LastNameEdit->setFocus(Qt::MouseFocusReason);
        NewPatientByShortcut(form);
        QCOMPARE(Journal()->Patient->State(), TDataSetState::dsInsert);
        QCOMPARE(QApplication::focusWidget(), form->BirthDateEdit);
        QTest::keyClicks(QApplication::focusWidget(), "150361");
        QCOMPARE(form->BirthDateEdit->text(), QString("15-03-61"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Settle();
        if (!id.isEmpty()) {
            QCOMPARE(QApplication::focusWidget(), form->SequenceIdEdit);
            QTest::keyClicks(QApplication::focusWidget(), id);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            Settle();
        }
        QCOMPARE(QApplication::focusWidget(), form->LastNameEdit);
        QTest::keyClicks(QApplication::focusWidget(), "Jensen");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Settle();
        QCOMPARE(QApplication::focusWidget(), form->FirstNameEdit);
        QTest::keyClicks(QApplication::focusWidget(), "Karen");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Settle();
        // On into the first base value, the patient stored with all three.
        QWidget* first = QApplication::focusWidget();
        QVERIFY(first);
        auto* combo = qobject_cast<TBvPanelCombo*>(first);
        if (!combo)
            combo = qobject_cast<TBvPanelCombo*>(first->parentWidget());
        QVERIFY2(combo && form->BaseGrid->isAncestorOf(combo), first->metaObject()->className());
        QCOMPARE(combo->objectName(), QString("DBBaseExamination"));
        QCOMPARE(Journal()->Base->RecNo(), 1);
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        PostIfEditing(Journal()->Patient);
        QCOMPARE(F.StoredCount("\"Last name\" = 'Jensen' AND \"First name\" = 'Karen' AND \"Birth date\" = ?",
                               {double(EncodeDate(1961, 3, 15))}),
                 1);
        QCOMPARE(form->AgeEdit->text(), QString::number(Journal()->GetAge()));
        QVERIFY(form->AgeEdit->focusPolicy() == Qt::ClickFocus);
    }

    // A new patient left without a birth date, for the archive, for another
    // new patient or by closing the window: one question in the user's
    // language, never the store's error. Yes discards the patient, No goes
    // back to its birth date, where the date is then typed and kept.
    void halfMadePatientLeft_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<bool>("discard");
        for (const char* language : {"en/gb", "da/dk"})
            for (const char* leave : {"archive", "new patient", "close"})
                for (bool discard : {true, false})
                    QTest::addRow("%s, %s, %s", language, leave, discard ? "Yes" : "No")
                        << language << leave << discard;
    }
    void halfMadePatientLeft() {
        QFETCH(QString, language);
        QFETCH(QString, leave);
        QFETCH(bool, discard);
        TTvWorkForm* form = F.OpenOnJournal(language);
        const int stored = F.StoredCount();
        NewPatientByShortcut(form);
        QTest::mouseClick(form->LastNameEdit, Qt::LeftButton);
        QTest::keyClicks(form->LastNameEdit, "Jensen");
        Settle();
        QCOMPARE(Journal()->Patient->State(), TDataSetState::dsInsert);
        QVERIFY(Journal()->Patient->FieldByName("Birth date")->IsNull());

        TModalAnswer question(Answer(discard));
        if (leave == "archive")
            ClickTab(form->MainPageControl, form->ArchiveSheet);
        else if (leave == "new patient")
            NewPatientByShortcut(form);
        else
            form->close();
        Settle();
        QVERIFY(question.Shown);
        QCOMPARE(question.Text, QString::fromUtf8(language == "da/dk" ? DiscardQuestionDa : DiscardQuestionEn));
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        QCOMPARE(F.StoredCount(), stored);
        if (discard) {
            if (leave == "close") {
                QVERIFY(!form->isVisible());
                return;
            }
            QCOMPARE(F.StoredCount("\"Last name\" = 'Jensen'"), 0);
            QVERIFY(Journal()->Patient->State() != TDataSetState::dsInsert ||
                    Journal()->Patient->FieldByName("Last name")->AsString().isEmpty());
            return;
        }
        // Kept: back on the journal page in the birth date, the name there
        // (once the window is active again after the question).
        QVERIFY(form->isVisible());
        QApplication::setActiveWindow(form);
        Settle();
        QCOMPARE(form->MainPageControl->currentWidget(), form->JournalSheet);
        QCOMPARE(QApplication::focusWidget(), form->BirthDateEdit);
        QCOMPARE(Journal()->Patient->State(), TDataSetState::dsInsert);
        QCOMPARE(Journal()->Patient->FieldByName("Last name")->AsString(), QString("Jensen"));
        QTest::keyClicks(form->BirthDateEdit, "150361");
        QTest::keyClick(form->BirthDateEdit, Qt::Key_Tab);
        Settle();
        if (language == "da/dk") { // the Id is typed in Denmark
            QCOMPARE(QApplication::focusWidget(), form->SequenceIdEdit);
            QTest::keyClicks(form->SequenceIdEdit, "1234");
            QTest::keyClick(form->SequenceIdEdit, Qt::Key_Tab);
            Settle();
        }
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        QCOMPARE(F.StoredCount("\"Last name\" = 'Jensen'"), 1);
    }
};

TAVLO_TEST(TestWorkFormNewPatient);

#include "tst_WorkFormNewPatient.moc"
