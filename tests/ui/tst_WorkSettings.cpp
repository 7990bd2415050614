// The settings dialog as the work window opens it: the region that OK
// applies and Cancel leaves, the doctors that stay whatever the answer, the
// check boxes and their settings, the navigator, and captions that fit in
// every language.

#include "TestGrab.h"
#include "TestMain.h"
#include "ModalAnswer.h"
#include "tst_WorkFormFixture.h"

#include "BvDBGrid.h"
#include "BvDictionary.h"
#include "DBTables.h"
#include "Keyboard.h"
#include "TvWorkCountryDM.h"
#include "TvWorkSettingsFM.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QStatusBar>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {
// The dialog's eight check boxes with the settings they show, by the
// settings' property names.
const QList<QPair<const char*, const char*>> CheckSettings{
    {"DeletePatientCheck", "ConfirmPatientDelete"},   {"DeleteJournalCheck", "ConfirmJournalDelete"},
    {"ChangeDateCheck", "ConfirmDateChange"},         {"WarningRiskRangeCheck", "ShowRiskWarning"},
    {"WarningAbsoluteRangeCheck", "ShowAbsoluteWarning"},
    {"WarningRiskNotUsedCheck", "ShowRiskNotUsedWarning"},
    {"SavePositionCheck", "SavePosition"},            {"UseFlatButtonCheck", "UseFlatButtons"}};

// `property` on a name the settings object lacks gives an invalid QVariant, and `toBool` on that
// is false. A misspelt name in `CheckSettings` would therefore read as false instead of failing.
bool Setting(const char* name) { return Settings()->property(name).toBool(); }

// On any other window this records a failure and returns null. `qFail` cannot leave the caller, so
// each caller follows with `QVERIFY(form)`.
TTvWorkSettingsForm* SettingsForm(QWidget* window) {
    auto* form = qobject_cast<TTvWorkSettingsForm*>(window);
    if (!form)
        QTest::qFail("the modal window is not the settings dialog", __FILE__, __LINE__);
    return form;
}

// Types a name into the current cell of the doctors' grid as a user does:
// F2 opens the cell, the keys go into it.
void TypeDoctor(TTvWorkSettingsForm* form, const QString& name) {
    // Focus first, so that F2 goes to the grid's current cell and not to whatever widget held
    // focus.
    form->DoctorGrid->setFocus();
    QTest::keyClick(form->DoctorGrid, Qt::Key_F2);
    auto* editor = form->DoctorGrid->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor && editor->isVisible());
    // Selecting all makes the typed name replace what the cell already holds; on a new row that is
    // empty.
    editor->selectAll();
    QTest::keyClicks(editor, name);
}

// Items in combo order; used for the country list and to look for a doctor in the journal's doctor
// list.
QStringList ItemsOf(QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}
} // namespace

class TestWorkSettings : public QObject {
    Q_OBJECT
    TWorkFixture F;

    // Counts by exact name in the patient database itself, not in the dialog's table. It therefore
    // sees only rows that were posted.
    int StoredDoctors(const QString& name) const {
        return TPatientRows{F.Mediator->PatientDatabase}.Count("SELECT COUNT(*) FROM Doctors WHERE Name = ?", {name});
    }
    // Opens the dialog from the menu and lets `act` answer it.
    bool RunSettings(TTvWorkForm* form, const TModalAnswer::TAct& act) {
        // Constructed before the trigger so it is waiting when the dialog opens. `Shown` is read
        // straight after `trigger`, so the answer must have run by the time `trigger` returns.
        TModalAnswer answer(act);
        form->FunctionsSettingsMenu->trigger();
        return answer.Shown;
    }

private slots:
    void initTestCase() {
        // A Shift+Tab typed by an earlier test leaves the offscreen keyboard
        // "holding" Shift, which would skip loading the dialog's values.
        SetShiftDownOverride(false);
        // The fixture is started once for the whole class; each test then only resets rows and
        // opens a window.
        F.Start("WorkSettingsSeed");
    }
    void init() {
        TPatientRows rows = F.Reset();
        // Every test starts with no doctors. Counts such as exactly one "Dr. Holm", or the full
        // sorted list, rely on this.
        rows.Exec("DELETE FROM Doctors");
        rows.Patient(1, EncodeDate(1950, 3, 1), "0001", "Anna", "Berg");
        rows.Patient(2, EncodeDate(1960, 4, 2), "0001", "Bo", "Dahl");
    }
    void cleanup() { F.Close(); }
    void cleanupTestCase() {
        F.Stop();
        // Hands the Shift state back to the real keyboard once this class is done.
        SetShiftDownOverride(std::nullopt);
    }

    void structure() {
        TTvWorkForm* work = F.Open();
        QVERIFY(work->FunctionsSettingsMenu->isEnabled());
        QVERIFY(!work->FunctionsSettingsMenu->statusTip().contains("later version"));
        // Created directly, not through the menu, so it can be inspected without a modal loop;
        // `TFormPtr` owns it.
        TFormPtr<TTvWorkSettingsForm> form(CreateForm<TTvWorkSettingsForm>(work));
        QCOMPARE(form->windowTitle(), QString("Settings"));
        // Neither close nor minimise/maximise buttons: the dialog is left only through OK, Cancel
        // or Escape.
        QVERIFY(!(form->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
        // A fixed size taken from the layout; `fits` relies on the dialog growing with longer
        // texts.
        QCOMPARE(form->layout()->sizeConstraint(), QLayout::SetFixedSize);
        // One visible page, the groups on it.
        QCOMPARE(form->PageControl->count(), 1);
        QCOMPARE(form->PageControl->tabText(0), QString("General"));
        // Each group is looked for under the General sheet, the one page the tab control has.
        const QList<QPair<QGroupBox*, const char*>> groups{{form->DoctorsGroup, "Doctors"},
                                                          {form->ConfirmGroup, "Confirm"},
                                                          {form->WarningsGroup, "Warnings"},
                                                          {form->MiscGroup, "Misc"},
                                                          {form->RegionGroup, "Region"}};
        for (const auto& [group, title] : groups) {
            QCOMPARE(group->title(), QString(title));
            QVERIFY(form->GeneralSheet->isAncestorOf(group));
        }
        // The English captions, with the check box looked up by its object name.
        const QList<QPair<const char*, const char*>> captions{
            {"DeletePatientCheck", "Delete patient(s)"},
            {"DeleteJournalCheck", "Delete journal"},
            {"ChangeDateCheck", "Date change"},
            {"WarningRiskRangeCheck", "Risk out of range"},
            {"WarningAbsoluteRangeCheck", "Absolute risk out of range"},
            {"WarningRiskNotUsedCheck", "Risk not used in calculation"},
            {"SavePositionCheck", "Save window position"},
            {"UseFlatButtonCheck", "Use flat buttons"}};
        for (const auto& [name, caption] : captions) {
            auto* check = form->findChild<QCheckBox*>(name);
            QVERIFY2(check, name);
            QCOMPARE(check->text(), QString(caption));
        }
        for (auto* check : {form->DeletePatientCheck, form->DeleteJournalCheck, form->ChangeDateCheck})
            QCOMPARE(check->parentWidget(), form->ConfirmGroup);
        for (auto* check : {form->SavePositionCheck, form->UseFlatButtonCheck})
            QCOMPARE(check->parentWidget(), form->MiscGroup);
        QCOMPARE(form->OkButton->text(), QString("OK"));
        QCOMPARE(form->CancelButton->text(), QString("Cancel"));
        // OK is the default button, so Enter accepts the dialog.
        QVERIFY(form->OkButton->isDefault());
        // The doctors: the Doctors table of the patient database, one Name column.
        QVERIFY(form->Doctors->Active());
        QCOMPARE(form->Doctors->TableName(), QString("Doctors"));
        // The table lives in the same database file as the patients.
        QCOMPARE(form->Doctors->DatabaseName(), F.Mediator->PatientDatabase->DatabaseName());
        QCOMPARE(form->DoctorGrid->ColumnCount(), 1);
        QCOMPARE(form->DoctorGrid->Column(0)->FieldName(), QString("Name"));
        QVERIFY(!form->DoctorGrid->ReadOnly());
        // The header is read through `LogicalOf`, because the shown column need not be logical
        // section 0.
        QCOMPARE(form->DoctorGrid->model()->headerData(form->DoctorGrid->LogicalOf(0), Qt::Horizontal).toString(),
                 QString("Name"));
        // Nine buttons, `nbFirst` through `nbCancel`, the same ones the `navigator` test reads one
        // by one.
        QCOMPARE(form->DoctorNavigator->findChildren<QToolButton*>().size(), 9);
        // The region: the enabled countries by name, the current language's chosen.
        QCOMPARE(ItemsOf(form->CountryComboBox), QStringList({"Danmark", "United Kingdom"}));
        QVERIFY(!form->CountryComboBox->isEditable());
        QCOMPARE(form->CountryComboBox->currentText(), QString("United Kingdom"));
        // Closing the dialog closes the table.
        QPointer<TTable> doctors = form->Doctors;
        form->BeforeDestruction();
        QVERIFY(!doctors->Active());
    }

    // OK applies the chosen region to the work window: its language, its
    // country (the decimal separator) and the stored default. Cancel
    // leaves all as it was.
    void region_data() {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("filesMenu");
        QTest::addColumn<QString>("separator");
        // OK with Danmark must give Danish: the menu titled "Filer" and a comma as the decimal
        // separator.
        QTest::newRow("OK") << true << "da/dk" << "Filer" << ",";
        // Cancel must leave English, "Files" and the point, although Danmark was chosen in the
        // dialog too.
        QTest::newRow("Cancel") << false << "en/gb" << "Files" << ".";
    }
    void region() {
        QFETCH(bool, ok);
        QFETCH(QString, language);
        QFETCH(QString, filesMenu);
        QFETCH(QString, separator);
        // The window starts in English; the title still carries its mnemonic "&".
        TTvWorkForm* work = F.Open();
        QCOMPARE(work->FilesMenu->title(), QString("&Files"));
        QVERIFY(RunSettings(work, [ok](QWidget* window) {
            TTvWorkSettingsForm* form = SettingsForm(window);
            QVERIFY(form);
            // Both rows choose Danmark; only the button differs, so the Cancel row proves the
            // choice is thrown away.
            form->CountryComboBox->setCurrentIndex(form->CountryComboBox->findText("Danmark"));
            QTest::mouseClick(ok ? form->OkButton : form->CancelButton, Qt::LeftButton);
        }));
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        // The stored default, the running language, the menu text, the country row and the number
        // format must all agree with the row's language.
        QCOMPARE(Settings()->DefaultLanguage(), language);
        QCOMPARE(CurrentLanguageCode(), language);
        QCOMPARE(TBvDictionary::StripMnemonic(work->FilesMenu->title()), filesMenu);
        QCOMPARE(work->CountryData->Country->FieldByName("ISOLanguage")->AsString(), language);
        QCOMPARE(QString(FormatSettings().DecimalSeparator), separator);
        // The window title stays the application title whatever the language.
        QCOMPARE(work->windowTitle(), ApplicationTitle());
        // The dialog shows the region it stored the next time.
        QVERIFY(RunSettings(work, [language](QWidget* window) {
            TTvWorkSettingsForm* form = SettingsForm(window);
            QVERIFY(form);
            QCOMPARE(form->CountryComboBox->currentText(), QString(language == "da/dk" ? "Danmark" : "United Kingdom"));
            QTest::mouseClick(form->CancelButton, Qt::LeftButton);
        }));
    }

    // A doctor stays in the table whatever the answer: posted with the
    // navigator, or still being typed when the dialog closes. The journal's
    // doctor list has it once the country is applied again, which OK does.
    void doctorStays_data() {
        QTest::addColumn<bool>("post");
        QTest::addColumn<bool>("ok");
        QTest::newRow("posted, Cancel") << true << false;
        QTest::newRow("typed, Cancel") << false << false;
        // Escape has no column of its own: `escape` is taken from this tag, with `ok` false as for
        // Cancel.
        QTest::newRow("typed, Escape") << false << false;
        QTest::newRow("typed, OK") << false << true;
    }
    void doctorStays() {
        QFETCH(bool, post);
        QFETCH(bool, ok);
        const bool escape = QByteArray(QTest::currentDataTag()).contains("Escape");
        TTvWorkForm* work = F.Open();
        QVERIFY(RunSettings(work, [&](QWidget* window) {
            TTvWorkSettingsForm* form = SettingsForm(window);
            QVERIFY(form);
            // Insert leaves the table in `dsInsert` with an empty new row for the name to go into.
            form->DoctorNavigator->Button(nbInsert)->click();
            QCOMPARE(form->Doctors->State(), TDataSetState::dsInsert);
            TypeDoctor(form, "Dr. Holm");
            if (post) {
                form->DoctorNavigator->Button(nbPost)->click();
                QCOMPARE(form->Doctors->State(), TDataSetState::dsBrowse);
                // Posted through the navigator, the row is already in the database while the
                // dialog is still open.
                QCOMPARE(StoredDoctors("Dr. Holm"), 1);
            }
            if (escape) {
                // Off to a check box and back, the row still new; then
                // Escape there cancels the dialog.
                QTest::mouseClick(form->SavePositionCheck, Qt::LeftButton);
                QTest::mouseClick(form->SavePositionCheck, Qt::LeftButton);
                QCOMPARE(form->Doctors->State(), TDataSetState::dsInsert);
                QTest::keyClick(form->SavePositionCheck, Qt::Key_Escape);
            } else {
                QTest::mouseClick(ok ? form->OkButton : form->CancelButton, Qt::LeftButton);
            }
        }));
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        // In every row, including Cancel and Escape with the row only typed, exactly one "Dr.
        // Holm" ends up stored.
        QCOMPARE(StoredDoctors("Dr. Holm"), 1);
        // The journal's list has the doctor only after OK, which applies the country again.
        QCOMPARE(ItemsOf(work->DoctorCombo).contains("Dr. Holm"), ok);
    }

    // "+" and a name typed at once add a doctor, whichever doctors are
    // listed already and whichever of them is chosen: none is renamed.
    void addingDoctorKeepsTheOthers_data() {
        QTest::addColumn<int>("present");
        QTest::addColumn<int>("chosen");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one") << 1 << 1;
        // `chosen` is 1-based and 0 means none is clicked. "five, third chosen" clicks the row at
        // index 2, "Dr. C".
        QTest::newRow("five, first chosen") << 5 << 1;
        QTest::newRow("five, third chosen") << 5 << 3;
        QTest::newRow("five, last chosen") << 5 << 5;
    }
    void addingDoctorKeepsTheOthers() {
        QFETCH(int, present);
        QFETCH(int, chosen);
        TPatientRows rows{F.Mediator->PatientDatabase};
        QStringList names;
        for (int i = 0; i < present; ++i) {
            // 'A' + i gives the names "Dr. A" through "Dr. E" for five doctors.
            names << QStringLiteral("Dr. %1").arg(QChar('A' + i));
            rows.Exec("INSERT INTO Doctors (Name) VALUES (?)", {names.last()});
        }
        TTvWorkForm* work = F.Open();
        QVERIFY(RunSettings(work, [&](QWidget* window) {
            TTvWorkSettingsForm* form = SettingsForm(window);
            QVERIFY(form);
            if (present > 0) {
                TBvDBGrid* grid = form->DoctorGrid;
                // The centre of the chosen row's cell is clicked, and the current record must then
                // be that doctor.
                const QRect cell = grid->visualRect(grid->model()->index(chosen - 1, grid->LogicalOf(0)));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                QCOMPARE(form->Doctors->FieldByName("Name")->AsString(), names[chosen - 1]);
            }
            QTest::mouseClick(form->DoctorNavigator->Button(nbInsert), Qt::LeftButton);
            // After Insert the grid must hold focus, so that a typed key goes into the new row.
            QVERIFY(form->DoctorGrid->hasFocus());
            // Shift+H with no F2 must open the cell with "H" in it, and "olm" then completes
            // "Holm".
            QTest::keyClick(form->DoctorGrid, 'H', Qt::ShiftModifier);
            QLineEdit* editor = form->DoctorGrid->viewport()->findChild<QLineEdit*>();
            QVERIFY(editor && editor->isVisible());
            QTest::keyClicks(editor, "olm");
            QTest::mouseClick(form->OkButton, Qt::LeftButton);
        }));
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        // Read back through a query of its own, ordered by name, so the check goes against the
        // database and not the dialog.
        QStringList stored;
        TQuery query;
        query.SetDatabaseName(F.Mediator->PatientDatabase->DatabaseName());
        query.SetSQLText("SELECT Name FROM Doctors ORDER BY Name");
        query.Open();
        for (query.First(); !query.Eof(); query.Next())
            stored << query.FieldByName("Name")->AsString();
        // For "five, third chosen" the expected list is Dr. A, Dr. B, Dr. C, Dr. D, Dr. E, Holm.
        // Had the new name overwritten the chosen row, Dr. C would be missing.
        names << "Holm";
        names.sort();
        QCOMPARE(stored, names);
    }

    // After a change of language every text a Danish doctor sees is
    // Danish: the status bar's hints of the actions (each time the language
    // changes, not the first time only) and the treatment catalogue, its
    // captions, drug groups and drugs.
    void danishAfterALanguageChange() {
        // A man of sixty with an examination, whose results show.
        TPatientRows rows{F.Mediator->PatientDatabase};
        rows.Patient(3, EncodeDate(1966, 1, 1), "0001", "Erik", "Holm");
        for (int risk : {5, 6, 7, 9})
            rows.Base(3, risk, 0);
        rows.Base(3, 8, 170);
        rows.Journal(30, 3, EncodeDate(2026, 7, 1));
        rows.Exam(30, 1, 140, 130);
        rows.Exam(30, 2, 6.5, 5);
        rows.Exam(30, 3, 0, 0);
        rows.Exam(30, 4, 85, 80);
        rows.Exam(30, 19, 1.1, 1.1);
        TTvWorkForm* work = F.Open();
        // Opens the settings from the menu, picks the country by its shown name and accepts with
        // OK.
        auto chooseRegion = [&](const char* country) {
            QVERIFY(RunSettings(work, [country](QWidget* window) {
                TTvWorkSettingsForm* form = SettingsForm(window);
                QVERIFY(form);
                form->CountryComboBox->setCurrentIndex(form->CountryComboBox->findText(country));
                QTest::mouseClick(form->OkButton, Qt::LeftButton);
            }));
        };
        // Status tips keyed by action name, so that the English and Danish maps can be compared
        // action by action.
        auto tips = [work] {
            QMap<QString, QString> result;
            for (QAction* action : work->findChildren<QAction*>())
                if (!action->objectName().isEmpty() && !action->statusTip().isEmpty())
                    result.insert(action->objectName(), action->statusTip());
            return result;
        };
        const QMap<QString, QString> english = tips();
        // A hint is left showing; after the change the bar must be empty, not still showing the
        // English text.
        work->StatusBar->showMessage(work->NewPatientAction->statusTip());
        chooseRegion("Danmark");
        const QMap<QString, QString> danish = tips();
        // The same actions carry tips in both languages.
        QCOMPARE(danish.keys(), english.keys());
        QCOMPARE(work->NewPatientAction->statusTip(), QString("Opret en ny patient"));
        QVERIFY(work->StatusBar->currentMessage().isEmpty());
        // Back to English gives the English tips again, and the second switch to Danish gives the
        // first Danish ones: translation works each time, not just once.
        chooseRegion("United Kingdom");
        QCOMPARE(tips(), english);
        chooseRegion("Danmark");
        QCOMPARE(tips(), danish);
        // A tip may equal its English text only when `TranslateText` gives it back unchanged.
        for (auto it = danish.cbegin(); it != danish.cend(); ++it)
            QVERIFY2(it.value() != english.value(it.key()) || TranslateText(it.value()) == it.value(), qPrintable(it.key()));

        // Patient 3 is made current for the journal, whose page is code 2. The window is enlarged
        // and events are settled before the treatment sheet's captions are read.
        QVERIFY(work->JournalData->Patient->Locate("Patient id", 3));
        work->SelectPageCode(2);
        work->resize(1200, 800);
        work->ChartPageControl->setCurrentWidget(work->TreatmentSheet);
        Settle();
        QCOMPARE(TBvDictionary::StripMnemonic(work->DBGroupName->text()), QString::fromUtf8("Lægemiddelgruppe"));
        QCOMPARE(TBvDictionary::StripMnemonic(work->DBItemName->text()), QString::fromUtf8("Lægemiddel"));
        QStringList groups;
        for (int i = 0; i < work->DBGroupComboBox->count(); ++i)
            groups << work->DBGroupComboBox->itemText(i);
        // The Danish groups must be listed and the English "Statins" absent.
        for (const char* group : {"Ordineret", "Statiner", "Diuretika", "ACE-hæmmere", "Betablokkere"})
            QVERIFY2(groups.contains(QString::fromUtf8(group)), qPrintable(groups.join(", ")));
        QVERIFY(!groups.contains("Statins"));
        // The group names are checked as sorted ignoring case, by their Danish texts.
        QVERIFY(std::is_sorted(groups.cbegin(), groups.cend(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        }));
        const int diuretics = work->DBGroupComboBox->findText("Diuretika");
        work->DBGroupComboBox->setCurrentIndex(diuretics);
        // `setCurrentIndex` does not emit `activated`, which Qt sends only for a user's choice, so
        // it is emitted by hand for the drug list to follow the group.
        emit work->DBGroupComboBox->activated(diuretics);
        QStringList drugs;
        for (int i = 0; i < work->DrugsCheckListBox->count(); ++i)
            drugs << work->DrugsCheckListBox->item(i)->text();
        QVERIFY2(drugs.contains("Furosemid (40 mg)"), qPrintable(drugs.join(", ")));
        // The Danish decimal comma shows in the strength, "2,5 mg".
        QVERIFY2(drugs.contains("Indapamid (2,5 mg)"), qPrintable(drugs.join(", ")));
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        Settle();
        // Saves a picture of the treatment sheet, as the other grabs do when the grab directory is
        // set.
        GrabWindow(work, "treatment-da");
    }

    // A doctor the store refuses is not dropped: the dialog says why and
    // stays open with the row, and closes once the row is stored.
    void refusedDoctorKeepsDialogOpen() {
        TTvWorkForm* work = F.Open();
        QVERIFY(RunSettings(work, [this](QWidget* window) {
            TTvWorkSettingsForm* form = SettingsForm(window);
            QVERIFY(form);
            form->DoctorNavigator->Button(nbInsert)->click();
            TypeDoctor(form, "Dr. Holm");
            // `BeforePost` now throws, so the post that Cancel attempts fails with this message.
            form->Doctors->BeforePost = [](TDataSet*) { throw EDatabaseError("The disk is full."); };
            QTest::mouseClick(form->CancelButton, Qt::LeftButton);
            // The failed post keeps the dialog open. The message is recorded once, and the typed
            // row is still new with its name.
            QVERIFY(form->isVisible());
            QCOMPARE(F.Errors, QStringList{"The disk is full."});
            QCOMPARE(form->Doctors->State(), TDataSetState::dsInsert);
            QCOMPARE(form->Doctors->FieldByName("Name")->AsString(), QString("Dr. Holm"));
            // With the hook removed, the second Cancel posts the row and closes the dialog.
            form->Doctors->BeforePost = nullptr;
            QTest::mouseClick(form->CancelButton, Qt::LeftButton);
        }));
        QCOMPARE(StoredDoctors("Dr. Holm"), 1);
    }

    // The navigator moves and edits, each button only when it can act;
    // Delete asks nothing.
    void navigator() {
        // Three doctors, and the navigator steps through them in table order: Lind first, Lund,
        // then Holm last.
        TPatientRows{F.Mediator->PatientDatabase}.Exec("INSERT INTO Doctors (Name) VALUES ('Lind'), ('Lund'), ('Holm')");
        TTvWorkForm* work = F.Open();
        // Shown without a modal loop, so the test drives the navigator directly.
        TFormPtr<TTvWorkSettingsForm> form(CreateForm<TTvWorkSettingsForm>(work));
        form->show();
        TDBNavigator* nav = form->DoctorNavigator;
        TTable* doctors = form->Doctors;
        // One mark per button, `nbFirst` to `nbCancel`, with x for enabled and - for disabled,
        // read against the letters above.
        auto enabled = [nav] {
            QString marks;
            for (int b = nbFirst; b <= nbCancel; ++b)
                marks += nav->Button(TNavigateBtn(b))->isEnabled() ? 'x' : '-';
            return marks;
        };
        //                  F P N L I D E P C
        QCOMPARE(enabled(), QString("--xxxxx--"));
        // At the first record First and Prior are off, and Post and Cancel are on only while
        // editing. On the last record Next and Last are off.
        nav->Button(nbLast)->click();
        QCOMPARE(doctors->FieldByName("Name")->AsString(), QString("Holm"));
        QCOMPARE(enabled(), QString("xx--xxx--"));
        nav->Button(nbPrior)->click();
        QCOMPARE(doctors->FieldByName("Name")->AsString(), QString("Lund"));
        // On the middle record Lund, every move button is on.
        QCOMPARE(enabled(), QString("xxxxxxx--"));
        nav->Button(nbEdit)->click();
        QCOMPARE(doctors->State(), TDataSetState::dsEdit);
        // While editing, Edit is off and Post and Cancel are on.
        QCOMPARE(enabled(), QString("xxxxxx-xx"));
        TypeDoctor(form.get(), "Lundt");
        // Cancel drops the typed "Lundt": the name is back to Lund and nothing is stored.
        nav->Button(nbCancel)->click();
        QCOMPARE(doctors->State(), TDataSetState::dsBrowse);
        QCOMPARE(doctors->FieldByName("Name")->AsString(), QString("Lund"));
        QCOMPARE(StoredDoctors("Lundt"), 0);
        {
            // Catches any modal window. The short wait gives a question time to appear, and none
            // must.
            TModalAnswer none;
            nav->Button(nbDelete)->click();
            QTest::qWait(30);
            QVERIFY(!none.Shown);
        }
        QCOMPARE(StoredDoctors("Lund"), 0);
        // Lund is gone, and Lind and Holm remain.
        QCOMPARE(doctors->RecordCount(), 2);
        nav->Button(nbFirst)->click();
        QCOMPARE(doctors->FieldByName("Name")->AsString(), QString("Lind"));
        QCOMPARE(enabled(), QString("--xxxxx--"));
        // An edit is posted by moving on.
        nav->Button(nbEdit)->click();
        TypeDoctor(form.get(), "Linde");
        // Moving to the next record posts the pending edit without a Post click.
        nav->Button(nbNext)->click();
        QCOMPARE(StoredDoctors("Linde"), 1);
        QVERIFY(F.Errors.isEmpty());
    }

    // Each check box shows its setting, OK stores it (and no other), Cancel
    // stores nothing.
    void checkBoxes_data() {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("setting");
        for (const auto& [check, setting] : CheckSettings)
            QTest::newRow(check) << QString(check) << QString(setting);
    }
    void checkBoxes() {
        QFETCH(QString, check);
        QFETCH(QString, setting);
        // Settings properties are looked up by a Latin-1 property name.
        const QByteArray name = setting.toLatin1();
        // Against its default, so that a box showing the default is caught.
        const bool stored = !Setting(name);
        Settings()->setProperty(name, stored);
        // Every setting's value after the flip, to prove that only the one under test changes.
        QMap<QString, bool> others;
        for (const auto& [c, s] : CheckSettings)
            others[s] = Setting(s);
        TTvWorkForm* work = F.Open();
        // Cancel first: the box must again show the stored value. Then OK must store the flipped
        // value.
        for (const bool ok : {false, true}) {
            QVERIFY(RunSettings(work, [&](QWidget* window) {
                TTvWorkSettingsForm* form = SettingsForm(window);
                QVERIFY(form);
                auto* box = form->findChild<QCheckBox*>(check);
                QVERIFY(box);
                QCOMPARE(box->isChecked(), stored);
                QTest::mouseClick(box, Qt::LeftButton);
                // One click toggles the box.
                QCOMPARE(box->isChecked(), !stored);
                QTest::mouseClick(ok ? form->OkButton : form->CancelButton, Qt::LeftButton);
            }));
            QCOMPARE(Setting(name), ok ? !stored : stored);
        }
        // The setting under test is skipped; every other one must keep its value.
        for (const auto& [c, s] : CheckSettings)
            if (s != setting)
                QVERIFY2(Setting(s) == others[s], s);
    }

    // Switching off the question deletes a patient at once.
    void deletePatientWithoutQuestion() {
        TTvWorkForm* work = F.Open();
        QVERIFY(RunSettings(work, [](QWidget* window) {
            TTvWorkSettingsForm* form = SettingsForm(window);
            QVERIFY(form);
            // Confirming a patient delete is on before the dialog changes it.
            QVERIFY(form->DeletePatientCheck->isChecked());
            QTest::mouseClick(form->DeletePatientCheck, Qt::LeftButton);
            QTest::mouseClick(form->OkButton, Qt::LeftButton);
        }));
        QVERIFY(!Settings()->ConfirmPatientDelete());
        work->SelectPageCode(0);
        QVERIFY(F.Patient()->Locate("Patient id", 1));
        // Catches any question; none may appear within the wait.
        TModalAnswer none;
        work->DeletePatientAction->trigger();
        QTest::qWait(30);
        QVERIFY(!none.Shown);
        // One of the two seeded patients is left: the delete happened at once.
        QCOMPARE(F.StoredCount(), 1);
    }

    // Every caption fits its control in both languages: the dialog grows
    // with its texts.
    void fits_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en/gb";
        QTest::newRow("da") << "da/dk";
    }
    void fits() {
        QFETCH(QString, language);
        // "Møller" adds a non-ASCII letter to the grid.
        TPatientRows{F.Mediator->PatientDatabase}.Exec("INSERT INTO Doctors (Name) VALUES ('Lind'), ('Møller')");
        TTvWorkForm* work = F.Open(language);
        TFormPtr<TTvWorkSettingsForm> form(CreateForm<TTvWorkSettingsForm>(work));
        form->show();
        // Waits for the window to be exposed and settles, so sizes are final before they are
        // measured.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        Settle();
        if (language == "da/dk") {
            QCOMPARE(form->windowTitle(), QString("Indstillinger"));
            // The Danish text must be the dictionary's and differ from the English, so a missing
            // entry fails.
            QCOMPARE(form->DeletePatientCheck->text(), TranslateText("Delete patient(s)"));
            QVERIFY(form->DeletePatientCheck->text() != "Delete patient(s)");
            QCOMPARE(form->CancelButton->text(), QString("Annuller"));
            QCOMPARE(form->DoctorGrid->model()->headerData(form->DoctorGrid->LogicalOf(0), Qt::Horizontal).toString(),
                     QString("Navn"));
            QCOMPARE(form->DoctorNavigator->Button(nbInsert)->toolTip(), TranslateText("Insert record"));
        }
        // Every check box and group, the country list and both buttons must be at least as large
        // as their size hints.
        QList<QWidget*> controls;
        for (QCheckBox* check : form->findChildren<QCheckBox*>())
            controls << check;
        for (QGroupBox* group : form->findChildren<QGroupBox*>())
            controls << group;
        controls << form->CountryComboBox << form->OkButton << form->CancelButton;
        for (QWidget* control : controls) {
            QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
            QVERIFY2(control->width() >= control->sizeHint().width(),
                     qPrintable(QStringLiteral("%1: %2 < %3")
                                    .arg(control->objectName())
                                    .arg(control->width())
                                    .arg(control->sizeHint().width())));
            QVERIFY2(control->height() >= control->sizeHint().height(), qPrintable(control->objectName()));
        }
        // The tab shows its whole text.
        QTabBar* tabs = form->PageControl->tabBar();
        // The tab is at least as wide as its text.
        QVERIFY(tabs->tabRect(0).width() >= tabs->fontMetrics().horizontalAdvance(tabs->tabText(0)));
        // The name column fills the grid.
        QVERIFY(form->DoctorGrid->horizontalHeader()->length() >= form->DoctorGrid->viewport()->width() - 1);
        // A ratio of 2.0 gives 200, so the Danish grab is named "settings-da-200".
        const int percent = qRound(form->devicePixelRatioF() * 100);
        GrabWindow(form.get(), QStringLiteral("settings-%1-%2").arg(language.left(2)).arg(percent));
    }
};

TAVLO_TEST(TestWorkSettings);

#include "tst_WorkSettings.moc"
