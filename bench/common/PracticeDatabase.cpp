/*
 * Builds a pair of generated practice databases, one for patients and one for the application, as
 * SQLite files for the benches. They are cached in a shared temporary folder under a key hashed
 * from both seed scripts, the generator version and the options. PracticeDatabase checks the
 * options and returns the cached pair when both files exist. Otherwise it creates both from the
 * seeds, fills each in one transaction under a process-specific name, and renames them into place.
 * CopyPracticeDatabase and UsePracticeCopy then give a bench its own writable copy and register
 * aliases for it. All randomness uses fixed seeds.
 */
#include "PracticeDatabase.h"

#include "DBTables.h"
#include "DatabaseSetup.h"
#include "DateTime.h"
#include "Exceptions.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>

namespace {

// Raise it whenever the generated rows change, so cached files are made anew.
constexpr int GeneratorVersion = 1;

// Shared by every bench and run, which is why final names carry a key and files under construction
// carry the process id.
QString Folder() { return QDir::tempPath() + QStringLiteral("/tavlo-bench-practice"); }

// Deterministic, so every run and every machine gets the same rows.
class TRandom {
public:
    explicit TRandom(quint64 seed) : FState(seed) {}
    // Each call adds a fixed constant to the state and scrambles the sum with shifts and
    // multiplications, so the output depends only on the seed and the number of calls.
    quint64 Next() {
        quint64 z = (FState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Takes the draw modulo n, so n must be above zero. The result lies in 0 to n - 1.
    int Below(int n) { return int(Next() % quint64(n)); }
    // The top 53 bits give a fraction in [0, 1), so the result lies in [low, high).
    double Between(double low, double high) { return low + (high - low) * double(Next() >> 11) / double(1ull << 53); }
    bool OneIn(int n) { return Below(n) == 0; }
    // Early entries much more often than late ones, as names are spread.
    int Skewed(int n) {
        // Squaring a uniform fraction pulls it toward 0. With n = 20, u = 0.5 gives entry 5, and
        // half of all draws land in the first quarter.
        const double u = double(Next() >> 11) / double(1ull << 53);
        return qMin(n - 1, int(n * u * u));
    }

private:
    quint64 FState;
};

const QStringList FirstNames = {"Peter", "Jens", "Lars", "Michael", "Henrik", "Søren", "Thomas", "Jan", "Niels",
                                "Anders", "Anne", "Kirsten", "Mette", "Hanne", "Anna", "Helle", "Susanne", "Lene",
                                "Maria", "Marianne", "Åse", "Øjvind", "Ærenlund"};
// CommonLastName sits near the front, where Skewed picks most often.
const QStringList LastNames = {"Nielsen", "Jensen", CommonLastName, "Pedersen", "Andersen", "Christensen", "Larsen",
                               "Sørensen", "Rasmussen", "Jørgensen", "Petersen", "Madsen", "Kristensen", "Olsen",
                               "Thomsen", "Poulsen", "Johansen", "Møller", "Mortensen", "Knudsen", "Jakobsen",
                               "Mikkelsen", "Olesen", "Frederiksen", "Laursen", "Lund", "Schmidt", "Holm",
                               "Østergaard", "Kjær", "Vestergaard", "Nørgaard", "Dahl", "Skov", "Ågesen",
                               "de Neergaard", "von Holstein"};
// These rows go into the Doctors table first, and each examination then picks one uniformly.
const QStringList Doctors = {"Anne Holm", "Jens Bach", "Mette Lund", "Peter Skov", "Karen Dahl", "Søren Bruun"};
const QStringList Memos = {"Kontrol om 3 måneder.", "Ryger stadig; henvist til rygestop.",
                           "Blodtryk målt to gange, siddende.", "Kostvejledning givet.",
                           "Patienten ønsker ikke medicin endnu."};

// Birth dates over this many days; together with the block number in the
// sequence id every (birth date, sequence id) pair is unique.
constexpr int BirthDays = 31000;

// Every database failure in this file becomes an Exception carrying the failing statement or step
// and the driver's error text.
[[noreturn]] void Fail(const QString& what, const QSqlError& error) {
    throw Exception(QStringLiteral("bench database: %1: %2").arg(what, error.text()));
}

// A failed preparation throws at once, so any query returned here is prepared.
QSqlQuery Prepare(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.prepare(sql))
        Fail(sql, q.lastError());
    return q;
}

void Exec(QSqlQuery& q, const char* what) {
    if (!q.exec())
        Fail(QString::fromLatin1(what), q.lastError());
}

// For example, Rounded(4.26, 1) gives 4.3.
double Rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// One examination's measured values, by risk id.
struct TValues {
    // Filled for each examination and kept as last, so the next examination can carry values over.
    double Pressure = 0, Cholesterol = 0, Smoking = 0, Weight = 0, Hdl = 0;
};

// The only base risk ids FillPatients has a value for. CheckOptions refuses any others.
const int KnownBaseRisks[] = {5, 6, 7, 8, 9};
// The only exam risk ids FillPatients writes. The static_assert below ties this count to its rows
// table.
const int KnownExamRisks[] = {1, 2, 3, 4, 19, 33};

// Options the generator cannot make rows of are refused, not approximated.
void CheckOptions(const TPracticeOptions& options) {
    const auto known = [](const QList<int>& risks, const auto& knownRisks) {
        for (int risk : risks)
            if (std::find(std::begin(knownRisks), std::end(knownRisks), risk) == std::end(knownRisks))
                return false;
        return true;
    };
    // Rules: a name, at least one patient and one examination, a most no smaller than the fewest,
    // and rare patients between 0 and the patient count.
    if (options.Name.isEmpty() || options.Patients < 1 || options.FewestExaminations < 1 ||
        options.MostExaminations < options.FewestExaminations || options.RarePatients < 0 ||
        options.RarePatients > options.Patients || !known(options.BaseRisks, KnownBaseRisks) ||
        !known(options.ExamRisks, KnownExamRisks))
        throw Exception(QStringLiteral("bench database: the practice '%1' asks for rows the generator cannot make")
                            .arg(options.Name));
}

// The patients, their base values, examinations and values; the journal
// ids of the examinations that get drug links go to linked.
void FillPatients(QSqlDatabase& db, const TPracticeOptions& options, QList<int>& linked) {
    // Prepared once and rebound for each row. Auto, Export and Test are always 0, and every
    // journal gets CalcID 1.
    QSqlQuery patient = Prepare(db, "INSERT INTO Patient (\"Patient id\", \"Identity\", \"Auto\", \"Birth date\", "
                                    "\"Sequence id\", \"First name\", \"Last name\", \"Export\", \"Test\") "
                                    "VALUES (?, ?, 0, ?, ?, ?, ?, 0, 0)");
    QSqlQuery journal = Prepare(db, "INSERT INTO Journal (\"Journal id\", \"Patient id\", \"Date\", \"Doctor\", "
                                    "\"Memo\", \"CalcID\") VALUES (?, ?, ?, ?, ?, 1)");
    QSqlQuery base = Prepare(db, "INSERT INTO Base (\"Patient id\", \"Risk id\", \"Examination\") VALUES (?, ?, ?)");
    QSqlQuery exam = Prepare(db, "INSERT INTO Exam (\"Journal id\", \"Risk id\", \"Examination\", \"Treatment\", "
                                 "\"Transferred\") VALUES (?, ?, ?, ?, ?)");
    QSqlQuery doctor = Prepare(db, "INSERT INTO Doctors (\"Name\") VALUES (?)");
    for (const QString& name : Doctors) {
        doctor.bindValue(0, name);
        Exec(doctor, "doctor");
    }
    // The names come from a generator of their own, so the patient rows
    // stay the same whatever the examinations draw.
    TRandom names(20261211), values(4711);
    const TDateTime firstBirth = EncodeDate(1920, 1, 1), firstVisit = EncodeDate(2005, 1, 1);
    const TDateTime lastVisit = EncodeDate(2025, 12, 31);
    // Ids are incremented before use, so generated journals start at 2.
    int journalId = 1; // 1 is the template of a first examination
    QElapsedTimer shown;
    shown.start();
    for (int p = 1; p <= options.Patients; ++p) {
        // p times 7919 modulo BirthDays spreads consecutive patients across the 31000 days from
        // 1920-01-01.
        const TDateTime birth = firstBirth + (qint64(p) * 7919) % BirthDays;
        // The sequence changes only when p passes a multiple of BirthDays: 1000 below 31000, then
        // 2234.
        const QString sequence = QString::asprintf("%04d", 1000 + (p / BirthDays) * 1234 % 9000);
        patient.bindValue(0, p);
        // The identity is the patient number in six digits followed by the sequence, so p = 7
        // gives 0000071000.
        patient.bindValue(1, QString::asprintf("%06d", p) + sequence);
        patient.bindValue(2, birth);
        patient.bindValue(3, sequence);
        patient.bindValue(4, FirstNames.at(names.Skewed(int(FirstNames.size()))));
        const QString& lastName = LastNames.at(names.Skewed(int(LastNames.size())));
        // The last RarePatients patients get RareLastName instead. The last name is still drawn,
        // so the names generator stays in step.
        patient.bindValue(5, p > options.Patients - options.RarePatients ? RareLastName : lastName);
        Exec(patient, "patient");

        // Drawn once per patient. Diabetics get lower goals for blood pressure and cholesterol
        // below.
        const bool diabetic = values.OneIn(10);
        const double height = double(155 + values.Below(41));
        for (int risk : options.BaseRisks) {
            double value = 0;
            switch (risk) {
            case 5: value = values.Below(2); break;             // sex
            case 6: value = values.OneIn(5) ? 1 : 0; break;     // family history
            case 7: value = diabetic ? 1 : 0; break;            // diabetes
            case 8: value = height; break;                      // height, cm
            case 9: value = values.OneIn(12) ? 1 : 0; break;    // previous heart disease
            }
            base.bindValue(0, p);
            base.bindValue(1, risk);
            base.bindValue(2, value);
            Exec(base, "base value");
        }

        // Grown-ups only, visits a few months to a year apart.
        int birthYear, birthMonth, birthDay;
        DecodeDate(birth, birthYear, birthMonth, birthDay);
        // The day is capped at 28 so the date exists in any month: someone born on 29 February
        // gets 28 February eighteen years on.
        const TDateTime adult = EncodeDate(birthYear + 18, birthMonth, qMin(birthDay, 28));
        // The first visit is the later of 2005-01-01 and the eighteenth birthday, plus up to 2499
        // days.
        TDateTime visit = qMax(firstVisit, adult) + values.Below(2500);
        const int examinations =
            options.FewestExaminations + values.Below(options.MostExaminations - options.FewestExaminations + 1);
        TValues last;
        for (int j = 0; j < examinations; ++j) {
            // Once past the end of 2025, each remaining visit falls on the day after the previous
            // one, ending on 30 December. With three left, that is 28, 29 and 30 December.
            if (visit > lastVisit)
                visit = lastVisit - (examinations - j);
            journal.bindValue(0, ++journalId);
            journal.bindValue(1, p);
            journal.bindValue(2, visit);
            journal.bindValue(3, Doctors.at(values.Below(int(Doctors.size()))));
            journal.bindValue(4, values.OneIn(3) ? QVariant(Memos.at(values.Below(int(Memos.size())))) : QVariant());
            Exec(journal, "examination");
            visit += 90 + values.Below(300);
            // Every tenth journal id (10, 20, 30 and so on) gets drug links later, when those are
            // asked for.
            if (journalId % 10 == 0)
                linked << journalId;

            // A later examination takes a value over now and then.
            const auto transferred = [&] { return j > 0 && values.OneIn(4); };
            TValues now;
            // Each call draws separately, so the three carry-over choices are independent.
            const bool pressureKept = transferred(), cholesterolKept = transferred(), weightKept = transferred();
            now.Pressure = pressureKept ? last.Pressure : double(110 + values.Below(81));
            now.Cholesterol = cholesterolKept ? last.Cholesterol : Rounded(values.Between(3.5, 8.5), 1);
            // Smoking is drawn only on the first examination and always carried over after that,
            // which is why its Kept flag is j > 0.
            now.Smoking = j > 0 ? last.Smoking : double(values.Below(3));
            now.Weight = weightKept ? last.Weight : double(50 + values.Below(71));
            now.Hdl = Rounded(values.Between(0.7, 2.3), 1);
            // The height in centimetres is turned into metres: 180 cm and 81 kg give 25.0.
            const double bmi = Rounded(now.Weight / (height / 100 * height / 100), 1);
            // One candidate row per known exam risk, with its goal. Only those in
            // options.ExamRisks are written. Weight gets a goal 5 kg lower above 80 kg, and BMI is
            // capped at 25.
            const struct {
                int Risk;
                double Value, Goal;
                bool Kept;
            } rows[] = {{1, now.Pressure, diabetic ? 130.0 : 140.0, pressureKept},
                        {2, now.Cholesterol, diabetic ? 4.5 : 5.0, cholesterolKept},
                        {3, now.Smoking, 0, j > 0},
                        {4, now.Weight, now.Weight > 80 ? now.Weight - 5 : now.Weight, weightKept},
                        {19, now.Hdl, now.Hdl, false},
                        {33, bmi, qMin(bmi, 25.0), weightKept}};
            static_assert(std::size(rows) == std::size(KnownExamRisks));
            for (int risk : options.ExamRisks) {
                // find_if always finds a row, because CheckOptions lets through only ids in
                // KnownExamRisks, and those are the ids in rows.
                const auto& row = *std::find_if(std::begin(rows), std::end(rows), [risk](const auto& r) {
                    return r.Risk == risk;
                });
                exam.bindValue(0, journalId);
                exam.bindValue(1, row.Risk);
                exam.bindValue(2, row.Value);
                exam.bindValue(3, row.Goal);
                exam.bindValue(4, row.Kept ? 1 : 0);
                Exec(exam, "examination value");
            }
            last = now;
        }
        // Prints the patient count at most every five seconds, so a long build shows progress.
        if (shown.elapsed() > 5000) {
            std::printf("  %d patients\n", p);
            std::fflush(stdout);
            shown.restart();
        }
    }
}

// One or two drugs of the seed's catalogue (its JournalID 1 rows) on each
// linked examination.
void FillLinks(QSqlDatabase& db, const QList<int>& linked) {
    QList<QPair<int, int>> catalogue;
    QSqlQuery read(db);
    // The ordering makes the catalogue indices the same on every run, so the same links are drawn.
    if (!read.exec(QStringLiteral("SELECT GroupID, ItemID FROM ItemLink WHERE JournalID = 1 ORDER BY GroupID, ItemID")))
        Fail(QStringLiteral("the drug catalogue"), read.lastError());
    while (read.next())
        catalogue << qMakePair(read.value(0).toInt(), read.value(1).toInt());
    if (catalogue.isEmpty())
        throw Exception(QStringLiteral("bench database: the seed has no drug catalogue (ItemLink rows of JournalID 1)"));
    QSqlQuery link = Prepare(db, "INSERT INTO ItemLink (\"JournalID\", \"GroupID\", \"ItemID\") VALUES (?, ?, ?)");
    TRandom random(1234);
    for (int journalId : linked) {
        // One or two drugs per linked examination. A second one is seven entries after the first,
        // wrapping around the catalogue.
        const int drugs = 1 + random.Below(2);
        const int first = random.Below(int(catalogue.size()));
        for (int d = 0; d < drugs; ++d) {
            const QPair<int, int>& item = catalogue.at((first + d * 7) % catalogue.size());
            link.bindValue(0, journalId);
            link.bindValue(1, item.first);
            link.bindValue(2, item.second);
            Exec(link, "drug link");
        }
    }
}

// Coefficients and baselines of both variants, so the model tables have
// rows to switch between.
void FillModelVariants(QSqlDatabase& db, const QList<int>& examRisks) {
    TRandom random(4711);
    // The generator carries on from the _P tables to the _D tables, so the two variants get
    // different values.
    for (const char* suffix : {"_P", "_D"}) {
        QSqlQuery value = Prepare(db, QStringLiteral("INSERT INTO \"Values%1\" (\"Risk id\", \"Type\", \"Value\", "
                                                     "\"CalcID\") VALUES (?, ?, ?, 1)").arg(suffix));
        for (int i = 0; i < 300; ++i) {
            // Risk ids cycle through examRisks and Type through 0 to 2, 300 rows per variant.
            value.bindValue(0, examRisks.at(i % examRisks.size()));
            value.bindValue(1, i % 3);
            value.bindValue(2, random.Between(-1, 1));
            Exec(value, "model value");
        }
        QSqlQuery baseline = Prepare(db, QStringLiteral("INSERT INTO \"Baseline%1\" (\"Group\", \"Age\", \"Value\", "
                                                        "\"CalcID\") VALUES (?, ?, ?, 1)").arg(suffix));
        for (int group = 1; group <= 2; ++group)
            for (int age = 20; age < 100; ++age) {
                baseline.bindValue(0, group);
                baseline.bindValue(1, age);
                // The baseline falls linearly with age: 0.95 at 20 and 0.7525 at 99.
                baseline.bindValue(2, 1.0 - age / 400.0);
                Exec(baseline, "baseline");
            }
    }
}

void RemoveFile(const QString& fileName) {
    // The callers take DatabaseFiles' first entry as the database itself and the rest as its side
    // files. All of them are removed here.
    for (const QString& f : DatabaseFiles(fileName))
        QFile::remove(f);
}

// Runs fill on the file in one transaction, without waiting for the disk
// (a file that is not complete is never given its final name).
void Fill(const QString& file, const std::function<void(QSqlDatabase&)>& fill) {
    const QString connection = QStringLiteral("bench-practice-fill");
    QString error;
    {
        // Kept in its own block so db is destroyed before removeDatabase, which would otherwise
        // find the connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        if (!db.open())
            Fail(file, db.lastError());
        QSqlQuery pragma(db);
        pragma.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        pragma.exec(QStringLiteral("PRAGMA cache_size=-65536"));
        db.transaction();
        try {
            fill(db);
            if (!db.commit())
                Fail(QStringLiteral("commit"), db.lastError());
        } catch (const std::exception& e) {
            // On any failure the transaction is rolled back and the message kept. That lets the
            // connection close and be removed before the error is thrown again.
            db.rollback();
            error = QString::fromUtf8(e.what());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (!error.isEmpty())
        throw Exception(error);
}

// The script contents go into the cache key, so editing a seed script leads to new files.
QByteArray ScriptContent(const QString& scriptName) {
    QFile script(SeedFileName(scriptName));
    if (!script.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("bench database: the script '%1' cannot be read").arg(script.fileName()));
    return script.readAll();
}

// What the rows depend on besides the scripts and the generator.
QString OptionsText(const TPracticeOptions& options) {
    const auto numbers = [](const QList<int>& risks) {
        QStringList texts;
        for (int risk : risks)
            texts << QString::number(risk);
        return texts.join(QLatin1Char(' '));
    };
    // Every option appears in the text, so a change to any of them alters the hash and the file
    // names.
    return QStringLiteral("%1 patients, %2-%3 examinations, base %4, examination %5, %6 rare, links %7, variants %8")
        .arg(options.Patients)
        .arg(options.FewestExaminations)
        .arg(options.MostExaminations)
        .arg(numbers(options.BaseRisks), numbers(options.ExamRisks))
        .arg(options.RarePatients)
        .arg(options.DrugLinks)
        .arg(options.ModelVariants);
}

} // namespace

TPracticeDatabase PracticeDatabase(const TPracticeOptions& options) {
    CheckOptions(options);
    // SHA-1 of both scripts, the generator version and the options text. The first 12 hex digits
    // go into both file names.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(ScriptContent(PatientSeedName));
    hash.addData(ScriptContent(ApplicationSeedName));
    hash.addData(QStringLiteral("\ngenerator %1, %2").arg(GeneratorVersion).arg(OptionsText(options)).toUtf8());
    const QString key = QString::fromLatin1(hash.result().toHex().left(12));
    TPracticeDatabase practice;
    practice.PatientFile = QStringLiteral("%1/%2-patients-%3.db").arg(Folder(), options.Name, key);
    practice.ApplicationFile = QStringLiteral("%1/%2-application-%3.db").arg(Folder(), options.Name, key);
    // Files only get these names once they are complete, so both being present means a finished
    // pair.
    if (QFile::exists(practice.PatientFile) && QFile::exists(practice.ApplicationFile))
        return practice;

    // The loop below removes this practice's files under other keys, so stale builds do not pile
    // up. Files carrying this key are left alone.
    QDir().mkpath(Folder());
    // Files of this name under another key are stale; those of this key may
    // be another bench's, making the same practice at the same time.
    for (const QString& file : QDir(Folder()).entryList({options.Name + "-patients-*", options.Name + "-application-*"},
                                                        QDir::Files))
        if (!file.contains(key))
            QFile::remove(Folder() + '/' + file);
    std::printf("making the practice '%s' (%s) in %s ...\n", qPrintable(options.Name),
                qPrintable(OptionsText(options)), qPrintable(Folder()));
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    // Made under names of this process and renamed when complete, so an
    // interrupted run leaves no file that looks finished, and two benches
    // making the same practice at once do not write into one file.
    const QString building = QStringLiteral(".building-%1").arg(QCoreApplication::applicationPid());
    // The suffix is appended to the final name, for example patients-abc.db.building-1234.
    const QString patients = practice.PatientFile + building;
    const QString application = practice.ApplicationFile + building;
    // A file already there was finished by another bench first, with the same rows.
    const auto publish = [](const QString& file, const QString& name) {
        // QFile::rename does not overwrite. A failed rename with the target present means another
        // bench finished first with the same rows, and the leftover file is then removed.
        if (!QFile::rename(file, name) && !QFile::exists(name))
            throw Exception(QStringLiteral("bench database: '%1' cannot be renamed").arg(file));
        RemoveFile(file);
    };
    try {
        CreateDatabaseFile(patients, SeedFileName(PatientSeedName));
        CreateDatabaseFile(application, SeedFileName(ApplicationSeedName));
        QList<int> linked;
        // linked is filled by the patient pass and read by the links pass, so the patient file
        // must be filled first.
        Fill(patients, [&](QSqlDatabase& db) { FillPatients(db, options, linked); });
        Fill(application, [&](QSqlDatabase& db) {
            if (options.DrugLinks)
                FillLinks(db, linked);
            if (options.ModelVariants)
                FillModelVariants(db, options.ExamRisks);
        });
        // The side files of both databases are removed before renaming, so only each main file is
        // published.
        for (const QString& f : DatabaseFiles(patients).mid(1) + DatabaseFiles(application).mid(1))
            QFile::remove(f);
        publish(application, practice.ApplicationFile);
        publish(patients, practice.PatientFile);
    } catch (...) {
        RemoveFile(patients);
        RemoveFile(application);
        // A published application file without its patient file is removed too. The existence
        // check above needs both files.
        QFile::remove(practice.ApplicationFile);
        throw;
    }
    // Set only on a fresh build. A cached return leaves BuildMs at its default.
    practice.BuildMs = double(timer.nsecsElapsed()) / 1e6;
    return practice;
}

void CopyPracticeDatabase(const TPracticeDatabase& practice, const QString& patientFile,
                          const QString& applicationFile) {
    // Each cached file is copied, so a bench can change its copy without touching the cache.
    const QPair<QString, QString> copies[] = {{practice.PatientFile, patientFile},
                                              {practice.ApplicationFile, applicationFile}};
    for (const auto& [from, to] : copies) {
        QDir().mkpath(QFileInfo(to).absolutePath());
        // Any old file at the target goes first, together with its side files, because QFile::copy
        // does not overwrite.
        RemoveFile(to);
        if (!QFile::copy(from, to))
            throw Exception(QStringLiteral("bench database: '%1' cannot be copied to '%2'").arg(from, to));
        // The copy gets owner read and write only, whatever the cached file's permissions.
        QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

void UsePracticeCopy(const TPracticeDatabase& practice, const QString& folder, const QString& applicationAlias) {
    CopyPracticeDatabase(practice, folder + QStringLiteral("/patients.db"), folder + QStringLiteral("/TavloCalc.db"));
    // The copies have fixed names in folder. The application alias takes the caller's name, while
    // the patient alias always uses PatientAliasName.
    Session().AddAlias(applicationAlias, {"TYPE=SQLITE", "PATH=" + folder, "DATABASE NAME=TavloCalc.db"});
    Session().AddAlias(PatientAliasName, {"TYPE=SQLITE", "PATH=" + folder, "DATABASE NAME=patients.db"});
}
