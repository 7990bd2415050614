/*
 * Runs the "expr" command. Arguments are parsed, the formula is read from a file or from standard
 * input, then compiled, given the --set values and executed. Each variable is then written to
 * output as one line: name, tab, type, tab, value. A bad command line writes the problem and the
 * usage to errors and returns 2. A file that cannot be opened, or a formula that fails, writes
 * "error", a tab and the message to output and returns 1. While the formula runs, its WriteLn and
 * debug output go to output and errors.
 */
#include "ExprRunner.h"

#include "BvExpr.h"
#include "CodePages.h"
#include "Conversions.h"

#include <QFile>
#include <QIODevice>
#include <QScopedValueRollback>
#include <QStringDecoder>

namespace {

struct TSetting {
    QString Name;
    QString Value;
};

struct TOptions {
    bool NoSource = false;
    QList<TSetting> Settings;
    QString File;
};

// A short write throws, so a full disk or a closed pipe ends the command instead of losing lines
// silently.
void WriteLine(QIODevice& device, const QString& text) {
    QByteArray bytes = text.toUtf8();
    bytes += '\n';
    if (device.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("I/O error: the text could not be written"));
}

// Options may come in any order. The first argument not starting with "--" is FILE, so "-" and
// "-x" are both files. For example, ["--set", "a=1", "x.txt"] gives one setting a=1 and File
// "x.txt".
bool ParseArguments(const QStringList& arguments, TOptions& options, QString& problem) {
    bool haveFile = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--no-source")) {
            options.NoSource = true;
        } else if (a == QLatin1String("--set")) {
            // --set takes the next argument as its value, so "--set" as the last argument is
            // refused.
            if (++i >= arguments.size()) {
                problem = QStringLiteral("--set needs NAME=VALUE");
                return false;
            }
            const QString& setting = arguments[i];
            qsizetype eq = setting.indexOf(QLatin1Char('='));
            // eq is -1 with no '=' and 0 with an empty name; both are refused. The split is at the
            // first '=', so "a=b=c" gives name a and value "b=c", and "a=" gives a with an empty
            // value.
            if (eq <= 0) {
                problem = QStringLiteral("--set needs NAME=VALUE, not \"%1\"").arg(setting);
                return false;
            }
            options.Settings.append({setting.left(eq), setting.mid(eq + 1)});
        } else if (a.startsWith(QLatin1String("--"))) {
            problem = QStringLiteral("unknown option %1").arg(a);
            return false;
        } else if (!haveFile) {
            options.File = a;
            haveFile = true;
        } else {
            problem = QStringLiteral("only one FILE may be given");
            return false;
        }
    }
    if (!haveFile) {
        problem = QStringLiteral("FILE (or - for standard input) is missing");
        return false;
    }
    return true;
}

// Formula files are UTF-8; an older file in the ANSI code page reads too.
QString DecodeFormula(const QByteArray& bytes) {
    // A single invalid sequence anywhere makes the whole file be read in the ANSI code page; the
    // fallback is not applied line by line.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    return utf8.hasError() ? AnsiToStr(bytes) : text;
}

// VALUE is a number when it reads as one with ".", TRUE or FALSE a boolean,
// anything else text.
TDataNode SettingValue(const QString& value) {
    double number = 0;
    // The separator is always '.', whatever the locale. The words are compared case-sensitively,
    // so "true" stays text.
    if (TryStrToFloat(value, number, QLatin1Char('.')))
        return TDataNode::FromNumber(number);
    if (value == QLatin1String("TRUE") || value == QLatin1String("FALSE"))
        return TDataNode::FromBoolean(value == QLatin1String("TRUE"));
    return TDataNode::FromString(value);
}

// One line per variable: a backslash, a tab and the line ends in a text
// are written as \\, \t, \n and \r.
QString Escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    // For example, a, tab, b and a backslash become "a\tb\\", so a text can never split its line
    // or add a column.
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString VariableLine(const TVarItem& var) {
    const TDataNode& node = var.Node();
    QString type, value;
    // Any other node type is written as "empty" with an empty value, and the line still has both
    // tabs.
    switch (node.Type) {
    case dtString:
        type = QStringLiteral("text");
        value = Escaped(node.Text);
        break;
    case dtNumber:
        type = QStringLiteral("number");
        // Numbers are written with the same '.' separator that SettingValue reads.
        value = FloatToStr(node.Number, QLatin1Char('.'));
        break;
    case dtBoolean:
        type = QStringLiteral("boolean");
        value = node.Boolean ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        break;
    default:
        type = QStringLiteral("empty");
        break;
    }
    return var.Name + QLatin1Char('\t') + type + QLatin1Char('\t') + value;
}

} // namespace

QString ExprCommandUsage() {
    return QStringLiteral("usage: tavlo-cli expr [--no-source] [--set NAME=VALUE]... FILE|-");
}

int RunExprCommand(const QStringList& arguments, QIODevice& input, QIODevice& output,
                   QIODevice& errors) {
    TOptions options;
    QString problem;
    if (!ParseArguments(arguments, options, problem)) {
        WriteLine(errors, QStringLiteral("tavlo-cli expr: ") + problem);
        WriteLine(errors, ExprCommandUsage());
        // Exit code 2 marks a wrong command line, apart from 1, which marks a failed file or
        // formula.
        return 2;
    }
    QByteArray bytes;
    if (options.File == QLatin1String("-")) {
        bytes = input.readAll();
    } else {
        QFile file(options.File);
        if (!file.open(QIODevice::ReadOnly)) {
            // An unopenable file is reported on output in the same "error\t" form as a failed
            // formula, not on errors.
            WriteLine(output, QStringLiteral("error\tCannot open file \"%1\": %2")
                                  .arg(options.File, file.errorString()));
            return 1;
        }
        bytes = file.readAll();
    }

    // The output hooks are the run's, and the old ones come back afterwards.
    const TExprTextOutput toOutput = [&output](const QString& text) { WriteLine(output, text); };
    const TExprTextOutput toErrors = [&errors](const QString& text) { WriteLine(errors, text); };
    // QScopedValueRollback puts the previous hooks back on every way out of this function,
    // including the returns inside the catch blocks.
    const QScopedValueRollback writeLn(ExprWriteLnOutput(), toOutput);
    const QScopedValueRollback debug(ExprDebugOutput(), toErrors);
    try {
        // The source object exists even with --no-source; it is only left unattached to the
        // formula.
        TBvExprSource source(nullptr, true);
        TBvExprMain formula;
        if (!options.NoSource)
            formula.SetSource(&source);
        formula.SetExpressionText(DecodeFormula(bytes));
        formula.Compile();
        // The settings are applied after Compile and before Execute, in command-line order.
        for (const TSetting& setting : options.Settings)
            formula.VarList().SetValue(setting.Name, SettingValue(setting.Value));
        formula.Execute();
        // Variables are written only after a successful Execute, in the order of VarList.
        for (int i = 0; i < formula.VarList().Count(); ++i)
            WriteLine(output, VariableLine(formula.VarList().Items(i)));
    } catch (const Exception& e) {
        // The message is escaped so that the error also stays on one line.
        WriteLine(output, QStringLiteral("error\t") + Escaped(e.Message()));
        return 1;
    } catch (const std::exception& e) {
        WriteLine(output, QStringLiteral("error\t") + Escaped(QString::fromUtf8(e.what())));
        return 1;
    }
    return 0;
}
