/*
 * Checks the main window against its design: fixed place and size, one font, each control's class,
 * parent, geometry and caption from a data table, tab order, edit and list settings, how the group
 * frames and list rows are drawn, and where the window lands on other screens and densities. init
 * gives every test a fresh temporary folder holding only HHH.txt and opens the window on it, so
 * each folder list shows exactly one row. Two tests start the program as a child process with a
 * changed environment and read its "KEY: value" report lines through reported.
 */
#include "app/qt/GroupFrameStyle.h"
#include "app/qt/ResultBox.h"
#include "app/qt/Unit1.h"
#include "tests/gui/GuiTest.h"
#include "tests/support/TempFolder.h"
#include "window/EditCommands.h"
#include "window/FormDesign.h"
#include "window/Keys.h"

#include <QActionGroup>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionGroupBox>
#include <QTest>


namespace tombreli::test {
namespace {

// The value after "KEY: " in a child's report; empty if it has none.
QString reported(const ChildRun& run, const QString& key)
{
    // Lines are scanned in order and the first match wins: with key "position", the line
    // "position: 81,20" yields "81,20".
    for (const QString& line : run.lines) {
        if (line.startsWith(key + QStringLiteral(": "))) {
            // Skips the key and the two characters of ": ".
            return line.mid(key.size() + 2);
        }
    }
    // A missing key gives an empty string, which then fails the caller's comparison with a
    // readable value instead of crashing.
    return {};
}

class WindowLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so no test sees another's window or files.
    void init()
    {
        m_folder = std::make_unique<TempFolder>();
        m_folder->createFile("HHH.txt");
        m_window = openWindow(m_folder->path());
    }
    void cleanup()
    {
        // The window goes first, so it never outlives the folder it lists.
        m_window.reset();
        m_folder.reset();
    }

    void windowIsFixedAtItsDesignedPlace()
    {
        QCOMPARE(m_window->objectName(), QStringLiteral("Form1"));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("TOMBRELI"));
        QCOMPARE(QApplication::applicationName(), QStringLiteral("TOMBRELI"));
        // Minimum, maximum and current size are all equal, so the resize and showMaximized calls
        // below must leave the size unchanged.
        QCOMPARE(m_window->pos(), QPoint(435, 127));
        QCOMPARE(m_window->size(), QSize(559, 459));
        QCOMPARE(m_window->minimumSize(), QSize(559, 459));
        QCOMPARE(m_window->maximumSize(), QSize(559, 459));
        m_window->resize(800, 600);
        QCOMPARE(m_window->size(), QSize(559, 459));
        m_window->showMaximized();
        QCOMPARE(m_window->size(), QSize(559, 459));
    }

    void windowHasTheButtonFaceAndOneFont()
    {
        QVERIFY(m_window->autoFillBackground());
        // The background is filled with the button colour, not the ordinary window colour.
        QCOMPARE(m_window->palette().color(QPalette::Window), m_window->palette().color(QPalette::Button));
        const QFont font = m_window->font();
        QCOMPARE(font.pixelSize(), 12);
        const QString family = QFontInfo(font).family();
        // Any one of three installed Japanese Gothic families is accepted; on failure the family
        // actually chosen is printed.
        QVERIFY2(QStringList({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                              QStringLiteral("IPAPGothic")})
                     .contains(family),
                 qPrintable(family));
        // Checks every descendant, not just direct children.
        for (const QWidget* child : m_window->findChildren<QWidget*>()) {
            QCOMPARE(child->font(), font);
        }
    }

    // Each row is one control: its object name, exact class, parent's object name, geometry
    // relative to that parent, and caption. Captions are left empty for list views and line edits
    // because the test does not compare them.
    void controlsSitWhereTheTableSays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        const QString window = QStringLiteral("Form1");
        const auto row = [](const char* name, const char* kind, const QString& parent, QRect geometry,
                            const QString& caption) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << parent
                                << geometry << caption;
        };
        const QString box1 = QStringLiteral("GroupBox1");
        const QString box2 = QStringLiteral("GroupBox2");
        const QString box3 = QStringLiteral("GroupBox3");
        const QString fetch = QStringLiteral("取得");
        row("GroupBox1", "QGroupBox", window, {0, 0, 273, 301}, QStringLiteral("フォルダ１"));
        row("FileListBox1", "QListView", box1, {2, 34, 267, 263}, {});
        row("Button1", "QPushButton", box1, {232, 12, 33, 17}, fetch);
        row("Edit1", "QLineEdit", box1, {4, 12, 225, 20}, {});
        row("GroupBox2", "QGroupBox", window, {272, 0, 285, 301}, QStringLiteral("フォルダ２"));
        row("FileListBox2", "QListView", box2, {2, 36, 279, 262}, {});
        row("Button2", "QPushButton", box2, {248, 12, 33, 17}, fetch);
        row("Edit2", "QLineEdit", box2, {4, 12, 241, 20}, {});
        row("GroupBox3", "QGroupBox", window, {0, 302, 559, 157}, QStringLiteral("結果"));
        // Each result box starts with its heading followed by a newline.
        row("Memo1", "tombreli::ResultBox", box3, {176, 40, 198, 115},
            QStringLiteral("両方にあるファイル\n"));
        row("Button3", "QPushButton", box3, {4, 12, 549, 25}, QStringLiteral("計算"));
        row("Memo3", "tombreli::ResultBox", box3, {378, 38, 179, 115},
            QStringLiteral("フォルダ2だけにあるファイル\n"));
        row("Memo2", "tombreli::ResultBox", box3, {2, 40, 171, 113},
            QStringLiteral("フォルダ1だけにあるファイル\n"));
    }
    void controlsSitWhereTheTableSays()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        // findChild searches recursively, so controls inside the group boxes are found.
        const auto* widget = m_window->findChild<QWidget*>(name);
        QVERIFY(widget != nullptr);
        // Compares the exact class name, so a subclass or a different widget fails.
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
        QCOMPARE(widget->parentWidget()->objectName(), parent);
        QCOMPARE(widget->geometry(), geometry);
        QVERIFY(widget->isVisible());
        // Only group boxes, push buttons and result boxes have their caption checked.
        if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
            QCOMPARE(box->title(), caption);
        } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
            QCOMPARE(button->text(), caption);
        } else if (const auto* memo = qobject_cast<const ResultBox*>(widget)) {
            QCOMPARE(memo->text(), caption);
        }
    }

    // The form holds its thirteen controls and no other, and its command
    // list, with their words and the keys they show.
    void theFormHoldsItsControlsAndItsCommandList()
    {
        QStringList named;
        for (const QWidget* child : m_window->findChildren<QWidget*>()) {
            // Skips unnamed widgets and Qt's own "qt_" helpers, so only the form's controls are
            // counted.
            if (!child->objectName().isEmpty() && !child->objectName().startsWith(u"qt_")) {
                named << child->objectName();
            }
        }
        // Sorting makes the check independent of creation order.
        named.sort();
        QCOMPARE(named, QStringList(
                            {QStringLiteral("Button1"), QStringLiteral("Button2"), QStringLiteral("Button3"),
                             QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("FileListBox1"),
                             QStringLiteral("FileListBox2"), QStringLiteral("GroupBox1"),
                             QStringLiteral("GroupBox2"), QStringLiteral("GroupBox3"),
                             QStringLiteral("Memo1"), QStringLiteral("Memo2"), QStringLiteral("Memo3")}));
        const auto* commands = m_window->findChild<QActionGroup*>(QStringLiteral("ActionList1"));
        QVERIFY(commands != nullptr);
        QStringList listed;
        for (const QAction* action : commands->actions()) {
            // Each command becomes "name|text|keys"; PortableText spells keys the same on every
            // platform, and Action1 has no key, so its entry ends in "|".
            listed << action->objectName() + u'|' + action->text() + u'|' +
                          action->shortcut().toString(QKeySequence::PortableText);
        }
        QCOMPARE(listed,
                 QStringList(
                     {QStringLiteral("Action1|Action1|"), QStringLiteral("EditCut1|切り取り|Ctrl+X"),
                      QStringLiteral("EditCopy1|コピー|Ctrl+C"), QStringLiteral("EditPaste1|貼り付け|Ctrl+V"),
                      QStringLiteral("EditSelectAll1|すべて選択|Ctrl+A"),
                      QStringLiteral("EditUndo1|元に戻す|Ctrl+Z"), QStringLiteral("EditDelete1|削除|Del")}));
        // The window must carry the same actions in the same order, so the shortcuts work from the
        // window.
        QCOMPARE(m_window->actions(), commands->actions());
    }

    void tabVisitsTheControlsInOrderAndComesBack()
    {
        const QStringList order = {
            QStringLiteral("FileListBox1"), QStringLiteral("Button1"),      QStringLiteral("Edit1"),
            QStringLiteral("FileListBox2"), QStringLiteral("Button2"),      QStringLiteral("Edit2"),
            QStringLiteral("Memo1"),        QStringLiteral("Button3"),      QStringLiteral("Memo3"),
            QStringLiteral("Memo2"),        QStringLiteral("FileListBox1"),
        };
        // Starts from the widget focused when the window opens. Ten Tab presses for eleven
        // entries, and the last entry repeats the first, which proves focus wraps around.
        QStringList visited = {QApplication::focusWidget()->objectName()};
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, order);
    }

    void resultBoxesAreEditableWithBothScrollBars()
    {
        for (const char* name : {"Memo1", "Memo2", "Memo3"}) {
            const auto* memo = control<ResultBox>(*m_window, name);
            QVERIFY(!memo->isReadOnly());
            // No undo history right after opening, so the initial headings were not recorded as
            // edits.
            QVERIFY(!memo->isUndoAvailable());
            QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            // With AlwaysOn, both bars show even though the text is short.
            QVERIFY(memo->horizontalScrollBar()->isVisible());
            QVERIFY(memo->verticalScrollBar()->isVisible());
        }
        for (const char* name : {"Edit1", "Edit2"}) {
            QVERIFY(!control<QLineEdit>(*m_window, name)->isReadOnly());
        }
    }

    void folderListsShowPlainRowsTwelvePixelsHigh()
    {
        for (const char* name : {"FileListBox1", "FileListBox2"}) {
            const auto* list = control<QListView>(*m_window, name);
            QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
            QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
            QVERIFY(list->uniformItemSizes());
            // The model's first row must be the single file created by init.
            const QModelIndex first = list->model()->index(0, 0);
            QCOMPARE(first.data().toString(), QStringLiteral("HHH.txt"));
            // No decoration, so rows carry no icon.
            QVERIFY(!first.data(Qt::DecorationRole).isValid());
            QCOMPARE(list->visualRect(first).height(), 12);
            // Row 1 does not exist, so its visual rect is the empty QRect.
            QCOMPARE(list->visualRect(list->model()->index(1, 0)), QRect());
        }
    }

    void namesAreDrawnTwoPixelsIn()
    {
        auto* list = control<QListView>(*m_window, "FileListBox1");
        const QRect row = list->visualRect(list->model()->index(0, 0));
        // Renders only the viewport, so pixel coordinates match visualRect.
        QImage image(list->viewport()->size(), QImage::Format_RGB32);
        list->viewport()->render(&image);
        // The H's stem is the first ink from the left: no icon, no wider margin.
        int firstInk = -1;
        // Walks columns left to right through the first row and stops at the first pixel darker
        // than mid-grey; firstInk is its offset from the row's left edge.
        for (int x = row.left(); x <= row.right() && firstInk < 0; ++x) {
            for (int y = row.top(); y <= row.bottom(); ++y) {
                if (qGray(image.pixel(x, y)) < 128) {
                    firstInk = x - row.left();
                    break;
                }
            }
        }
        // Two or three pixels are accepted to allow for glyph side-bearing and antialiasing.
        QVERIFY2(firstInk >= 2 && firstInk <= 3, qPrintable(QString::number(firstInk)));
    }

    // Rows give the screen's width and height and the Qt scale factor.
    void theWindowOpensWithinItsScreen_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("scale");
        QTest::newRow("desktop") << 1280 << 1024 << 1;
        QTest::newRow("800x600") << 800 << 600 << 1;
        QTest::newRow("scale factor 2") << 1280 << 1024 << 2;
    }
    void theWindowOpensWithinItsScreen()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, scale);
        TempFolder config;
        // Describes one offscreen screen at the origin with 96 dpi.
        const std::string screen = config.createFile(
            "screen.json",
            QStringLiteral("{\"screens\": [{\"name\": \"s\", \"x\": 0, \"y\": 0, \"width\": %1, "
                           "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96}]}")
                .arg(width)
                .arg(height)
                .toStdString());
        // The child uses the offscreen platform with that screen file and the scale factor, so the
        // placement is computed as it would be on such a display.
        const ChildRun run = runProgramChild(
            100, {QStringLiteral("QT_QPA_PLATFORM=offscreen:configfile=") + QString::fromStdString(screen),
                  QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale)});
        // The expected position is taken at the designed place when the window and its title bar
        // fit on the screen, and otherwise as close to it as they fit.
        QCOMPARE(run.exitCode, 0);
        // The designed place where the window and a title bar fit, else as near as they do.
        const int titleBar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
        // Sizes are in logical pixels, so the screen is divided by the scale. For 800x600 the x is
        // min(435, 241) = 241. For 1280x1024 at scale 2 the screen is 640x512, so x is min(435,
        // 81) = 81 and y is min(127, 53 - titleBar). The title bar height comes from this
        // process's style.
        const QPoint position(std::min(435, width / scale - 559),
                              std::min(127, height / scale - 459 - titleBar));
        QCOMPARE(reported(run, QStringLiteral("position")),
                 QStringLiteral("%1,%2").arg(position.x()).arg(position.y()));
    }

    void groupFramesSetTheirCaptionIntoTheTopLine()
    {
        for (const char* name : {"GroupBox1", "GroupBox2", "GroupBox3"}) {
            auto* box = control<QGroupBox>(*m_window, name);
            // All three boxes must use GroupFrameStyle, since the checks below depend on its
            // geometry.
            QVERIFY(qobject_cast<const GroupFrameStyle*>(box->style()) != nullptr);
            // Builds the option the box would build for itself, with both the frame and the label
            // requested.
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect frame =
                box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
            const QRect caption =
                box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
            // The top line runs through the caption's middle...
            QVERIFY(qAbs(frame.top() - caption.center().y()) <= 1);
            QCOMPARE(frame.left(), 0);
            // The frame spans the full width and runs from the top line down to the box's bottom.
            QCOMPARE(frame.size(), QSize(box->width(), box->height() - frame.top()));
            // ...and above everything in the pane.
            for (const QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // Children must sit more than a pixel below the top line, so nothing overlaps it.
                QVERIFY2(child->y() > frame.top() + 1, qPrintable(child->objectName()));
            }
            // Drawn: the line breaks off for the caption and goes on either side of it.
            QImage image(box->size(), QImage::Format_RGB32);
            box->render(&image);
            const QRgb background = box->palette().color(QPalette::Window).rgb();
            // On the line's row, the pixel just left of the caption is background (the gap),
            // pixels five to either side are ink, and two rows above is background again.
            QCOMPARE(image.pixel(caption.left() - 1, frame.top()), background);
            QVERIFY(image.pixel(caption.left() - 5, frame.top()) != background);
            QVERIFY(image.pixel(caption.right() + 5, frame.top()) != background);
            QCOMPARE(image.pixel(caption.left() - 5, frame.top() - 2), background);
        }
    }

    void scalesAtLoadOnAScreenOfAnotherDensity()
    {
        // 120 pixels an inch, and Qt told not to scale by itself: the window's own scaling must.
        const ChildRun run = runProgramChild(100, {QStringLiteral("QT_FONT_DPI=120"),
                                                   QStringLiteral("QT_SCALE_FACTOR_ROUNDING_POLICY=Round")});
        // The child runs at 120 dpi with Round as the scale-factor rounding policy.
        QCOMPARE(run.exitCode, 0);
        const auto value = [&](const QString& key) {
            return reported(run, key);
        };
        // The window is reported as "WxH" and boxes as "x,y,w,h".
        const QStringList size = value(QStringLiteral("window")).split(u'x');
        const QStringList box1 = value(QStringLiteral("GroupBox1")).split(u',');
        const QStringList box3 = value(QStringLiteral("GroupBox3")).split(u',');
        QCOMPARE(size.size(), 2);
        QCOMPARE(box1.size(), 4);
        QCOMPARE(box3.size(), 4);
        // The factor comes from GroupBox1's width over its designed 273. A reported width of 341
        // gives about 1.249, and its height must then lie within one of 301 × 1.249 ≈ 376.
        const double factor = box1[2].toDouble() / 273;
        // Requiring more than 1.1 proves that scaling actually happened.
        QVERIFY2(factor > 1.1, qPrintable(box1.join(u',')));
        // Every control grew by the same measure, and the window with them.
        QVERIFY(qAbs(box1[3].toDouble() - 301 * factor) <= 1);
        QVERIFY(qAbs(value(QStringLiteral("row height")).toDouble() - 12 * factor) <= 1);
        const int width = size[0].toInt();
        const int height = size[1].toInt();
        // The window is allowed two pixels of rounding against one for a single control.
        QVERIFY(qAbs(width - 559 * factor) <= 2);
        QVERIFY(qAbs(height - 459 * factor) <= 2);
        // The results stay docked to the bottom edge, at full width.
        QCOMPARE(box3[0].toInt(), 0);
        QCOMPARE(box3[2].toInt(), width);
        QCOMPARE(box3[1].toInt() + box3[3].toInt(), height);
    }

private:
    std::unique_ptr<TempFolder> m_folder;
    // Recreated by init and destroyed by cleanup for each test.
    std::unique_ptr<TForm1> m_window;
};

TOMBRELI_GUI_TEST_CLASS(WindowLayoutTest);

} // namespace

} // namespace tombreli::test

#include "WindowLayoutTest.moc"
