/*
 * Runs the program's real window in a child process and reports how it came up, so a test can
 * watch a start from outside. runProgramChild starts this same test executable with
 * --program-child and a capacity, in a temporary working folder holding three files. programChild
 * is what that child runs: it builds the window over the host's services, answers the first
 * message box, and writes one fact per line to standard output, which the parent splits back into
 * lines.
 */
#include "app/qt/Application.h"
#include "app/qt/Unit1.h"
#include "core/FolderList.h"
#include "platform/Host.h"
#include "tests/gui/GuiTest.h"
#include "tests/support/TempFolder.h"

#include <QGroupBox>
#include <QProcess>
#include <QTimer>

#include <cstdio>

namespace tombreli::test {

namespace {

QString rectText(const QRect& r)
{
    // Gives "x,y,width,height", so QRect(8, 16, 200, 100) prints as 8,16,200,100.
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

int programChild(int argc, char** argv, int capacity)
{
    Application application(argc, argv);
    TForm1 form(hostFileServices(), hostNameOrder(), hostPathSyntax());
    Form1 = &form;
    for (const char* name : {"FileListBox1", "FileListBox2"}) {
        // The capacity from the command line is set on both lists' folder lists before the event
        // loop starts.
        folderListOf(control<QListView>(form, name)).setCapacity(static_cast<std::size_t>(capacity));
    }
    SeenBox box;
    answerNextBox(box, &application);
    // Once the window is up, note how it looks and close it as a user would.
    QString shown = QStringLiteral("window shown: no\n");
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, &application, [&form, &shown] {
        // Waits while a modal box is up, so the box is answered before the window is measured;
        // until then the report keeps "window shown: no".
        if (!form.isVisible() || QApplication::activeModalWidget() != nullptr) {
            return;
        }
        // Row 0 exists because the child's working folder holds a, b and c.
        const auto* list = control<QListView>(form, "FileListBox1");
        shown =
            QStringLiteral("window shown: yes\nwindow: %1x%2\nposition: %3,%4\nGroupBox1: %5\nGroupBox3: %6\n"
                           "row height: %7\n")
                .arg(form.width())
                .arg(form.height())
                .arg(form.x())
                .arg(form.y())
                .arg(rectText(control<QGroupBox>(form, "GroupBox1")->geometry()),
                     rectText(control<QGroupBox>(form, "GroupBox3")->geometry()))
                .arg(list->visualRect(list->model()->index(0, 0)).height());
        form.close();
    });
    closer.start(50);
    const int code = application.run(form);
    // Any icon, button set or modality other than the expected one prints "?", so a mismatch shows
    // up in the text rather than as a number.
    const QString report =
        QStringLiteral("title: %1\nicon: %2, buttons: %3, modal: %4\ntext: %5\n")
            .arg(box.title,
                 box.icon == QMessageBox::Critical ? QStringLiteral("critical") : QStringLiteral("?"),
                 box.buttons == QMessageBox::Ok ? QStringLiteral("OK") : QStringLiteral("?"),
                 box.modality == Qt::ApplicationModal ? QStringLiteral("application") : QStringLiteral("?"),
                 box.text) +
        shown;
    std::fputs(report.toUtf8().constData(), stdout);
    return code;
}

ChildRun runProgramChild(int capacity, const QStringList& environment)
{
    TempFolder start;
    for (const char* name : {"a", "b", "c"}) {
        start.createFile(name);
    }
    QProcess child;
    child.setWorkingDirectory(QString::fromStdString(start.path()));
    child.setEnvironment(QProcess::systemEnvironment() + environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--program-child"), QString::number(capacity)});
    ChildRun run;
    // After two minutes, or on a crash, the run comes back as first made, with nothing read from
    // the child.
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit) {
        qWarning("the child did not end normally: %s", child.readAllStandardError().constData());
        return run;
    }
    run.exitCode = child.exitCode();
    run.lines = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n');
    return run;
}

} // namespace tombreli::test
