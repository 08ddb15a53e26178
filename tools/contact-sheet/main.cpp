// quilbra-contact-sheet: the default skins as quilbra-mouse shows them. Starts the program
// offscreen with the virtual receiver on the program data beside this tool, in English, shows
// each page, each kind of message box and each assignment dialog, grabs the windows and lays
// them out on one sheet. A last row shows the title bar on a screen at 200 %, shot by a second run
// of this tool with QT_SCALE_FACTOR=2, beside the 100 % picture with every pixel doubled.
//   quilbra-contact-sheet OUT.png
//   quilbra-contact-sheet --scaled OUT.png    (the home page alone, at the screen's scale)

#include "app/Program.h"
#include "dialogs/AssignmentDialog.h"
#include "dialogs/MacroStore.h"
#include "i18n/LangText.h"
#include "mainwindow/QtText.h"
#include "profiles/FunctionTemplates.h"
#include "skinnames/DialogSkins.h"
#include "skinnames/MainWindowSkins.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <iostream>
#include <stdexcept>
#include <string_view>

namespace {

constexpr int kMargin = 24;
constexpr int kTitleHeight = 34;
constexpr int kColumns = 2;
constexpr int kStartTimeoutMs = 10000;
// The part of the window the scaled row shows (logical pixels): the logo, the tabs, the frame.
constexpr QRect kTitleBarPart(0, 0, 494, 140);
constexpr int kScale = 2;

struct Shot {
    QString title;
    QImage picture;
};

// The window as the screen shows it, every pixel of the screen: outside its shape the sheet
// shows through.
QImage Grab(QWidget& window)
{
    const qreal ratio = window.devicePixelRatioF();
    QImage picture(window.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        if (!window.mask().isEmpty())
            p.setClipRegion(window.mask());
        p.drawPixmap(0, 0, window.grab());
    }
    picture.setDevicePixelRatio(1);
    return picture;
}

void WaitUntil(const std::function<bool()>& done, const char* what)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > kStartTimeoutMs)
            throw std::runtime_error(what);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// A click on a control of the frame, handled as the program handles one.
void ClickFrame(MainWindow& form, ControlName name)
{
    Skin& skin = *form.FrameSkin();
    SkinControl* control = skin.FindButton(name);
    if (!control)
        throw std::runtime_error("the frame skin has no control " + std::string(name));
    form.FrameSkinClick(skin, *control);
    form.ResetSkinsMouse();
    QCoreApplication::processEvents();
}

std::vector<Shot> PageShots(MainWindow& form)
{
    const char* const titles[] = {"Home page", "Button page", "Advanced page", "CPI and lighting page"};
    std::vector<Shot> shots;
    for (PageIndex page : kAllPages) {
        ClickFrame(form, PageTab(page));
        const QString files = ToQString(FrameSkin::File) + " + " + ToQString(kPageSkinFiles[Slot(page)]);
        shots.push_back({QString("%1: %2").arg(titles[Slot(page)], files), Grab(form)});
    }
    for (std::size_t i = 0; i < shots.size(); ++i)
        for (std::size_t j = i + 1; j < shots.size(); ++j)
            if (shots[i].picture == shots[j].picture)
                throw std::runtime_error("the tabs bring up the same picture: " + shots[j].title.toStdString());
    return shots;
}

// Grabs the message box while show runs it, then cancels it.
Shot MessageShot(SkinMessageBox& box, const QString& title, const std::function<void()>& show)
{
    Shot shot{title, {}};
    QTimer::singleShot(0, &box, [&] {
        shot.picture = Grab(box);
        box.reject();
    });
    show();
    if (shot.picture.isNull())
        throw std::runtime_error("no message box came up for " + title.toStdString());
    return shot;
}

std::vector<Shot> MessageShots(MainWindow& form)
{
    std::vector<Shot> shots;
    // The question as Reset asks it.
    shots.push_back(MessageShot(form.MessageBox(), ToQString(MessageBoxSkin::QuestionFile) + ": Reset",
                                [&] { ClickFrame(form, CommonControls::Reset); }));
    // The notice the button page gives when no button would click any more.
    shots.push_back(MessageShot(form.MessageBox(), ToQString(MessageBoxSkin::NoticeFile) + ": a notice", [&] {
        const auto text = [](TextId id) { return ToQString(LangText(id)); };
        ShowSkinMessage(form.MessageBox(), MessageBoxSkin::NoticeFile, text(TextId::AtLeastOneClick), QString(),
                        QString(), {text(TextId::Warning), text(TextId::Ok), text(TextId::Cancel)});
    }));
    return shots;
}

// A macro for the manager to show: a key, a mouse click and the key's release.
ButtonRecord SampleMacro(MacroStore& store)
{
    store.LoadMacros(false);
    const int index = store.AddMacro();
    ButtonAction& action = store.WorkingRecord.Action;
    const std::pair<std::uint8_t, bool> events[] = {{127, true}, {135, true}, {135, false}, {127, false}};
    for (const auto& [code, press] : events)
        AppendEvent(action, code, press);
    store.RenameMacro(index, u"Reload");
    store.SaveMacros();
    return store.WorkingRecord;
}

// Each kind of assignment dialog as the button page opens it on its function's template; the
// macro dialogs on a sample macro.
std::vector<Shot> DialogShots(MainWindow& form)
{
    AssignmentDialog& dialog = form.Assignment();
    const ButtonRecord macro = SampleMacro(dialog.Macros());
    const std::pair<DialogKind, std::size_t> kinds[] = {{DialogKind::Combination, kComboKeyTemplateRow},
                                                        {DialogKind::MouseRepeat, kMouseRepeatTemplateRow},
                                                        {DialogKind::KeyboardRepeat, kKeyboardRepeatTemplateRow},
                                                        {DialogKind::MacroManager, kMacroTemplateRow},
                                                        {DialogKind::MacroSelect, kMacroTemplateRow}};
    std::vector<Shot> shots;
    for (const auto& [kind, row] : kinds) {
        ButtonRecord record{};
        record.Action = kFunctionTemplates[row].Action;
        if (row == kMacroTemplateRow)
            record = macro;
        Shot shot{ToQString(InfoOf(kind).SkinFile), {}};
        QTimer::singleShot(0, &dialog, [&] {
            shot.picture = Grab(dialog);
            dialog.reject();
        });
        dialog.ShowAssignmentDialog(InfoOf(kind).SkinFile, kind, record);
        if (shot.picture.isNull())
            throw std::runtime_error("no dialog came up for " + shot.title.toStdString());
        shots.push_back(std::move(shot));
    }
    return shots;
}

// Pictures in rows of kColumns, each under its title.
QImage LayOut(const std::vector<Shot>& shots)
{
    std::vector<int> columnWidths(kColumns, 0);
    std::vector<int> rowHeights((shots.size() + kColumns - 1) / kColumns, 0);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        columnWidths[i % kColumns] = std::max(columnWidths[i % kColumns], shots[i].picture.width());
        rowHeights[i / kColumns] = std::max(rowHeights[i / kColumns], shots[i].picture.height());
    }
    int width = kMargin;
    for (int w : columnWidths)
        width += w + kMargin;
    int height = kMargin;
    for (int h : rowHeights)
        height += kTitleHeight + h + kMargin;

    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(0x2a, 0x2d, 0x33));
    QPainter p(&sheet);
    QFont font = QApplication::font();
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(Qt::white);
    int y = kMargin;
    for (std::size_t row = 0; row < rowHeights.size(); ++row) {
        int x = kMargin;
        for (std::size_t column = 0; column < kColumns && row * kColumns + column < shots.size(); ++column) {
            const Shot& shot = shots[row * kColumns + column];
            p.drawText(QRect(x, y, columnWidths[column], kTitleHeight - 8), Qt::AlignLeft | Qt::AlignBottom,
                       shot.title);
            p.drawImage(x, y + kTitleHeight, shot.picture);
            x += columnWidths[column] + kMargin;
        }
        y += kTitleHeight + rowHeights[row] + kMargin;
    }
    return sheet;
}

// Runs the program on the program data beside this tool and shoots it in English.
std::vector<Shot> ShootProgram(const std::function<std::vector<Shot>(MainWindow&)>& shoot)
{
    QTemporaryDir user;
    QTemporaryDir runtime;
    QStringList errors;
    StartupOptions options;
    options.programData = QCoreApplication::applicationDirPath().toStdString();
    options.runtimeFolder = runtime.path();
    options.showError = [&errors](const QString& message) { errors.append(message); };
    options.pointerSettings = std::make_unique<NullPointerSettings>();
    Program program({"--config-dir", user.path().toStdString(), "--virtual-receiver"}, std::move(options));
    if (program.Start() != Program::kRunMessageLoop)
        throw std::runtime_error("the program did not start: " + errors.join("; ").toStdString());
    MainWindow& form = *program.Window();
    WaitUntil([&] { return form.isVisible(); }, "the main window did not come up");
    form.SetLanguage(static_cast<int>(Language::English));
    return shoot(form);
}

std::vector<Shot> AllShots(MainWindow& form)
{
    std::vector<Shot> shots = PageShots(form);
    for (Shot& shot : MessageShots(form))
        shots.push_back(std::move(shot));
    for (Shot& shot : DialogShots(form))
        shots.push_back(std::move(shot));
    return shots;
}

std::vector<Shot> HomePageShot(MainWindow& form)
{
    ClickFrame(form, PageTab(PageIndex::Home));
    return {{QString(), Grab(form)}};
}

QRect Scaled(const QRect& r, int scale)
{
    return QRect(r.topLeft() * scale, r.size() * scale);
}

// The title bar at 200 %, drawn by a run of this tool at that scale, and the 100 % home page's
// title bar with every pixel doubled, as a screen at 200 % showed it from 1x pictures.
std::vector<Shot> ScaledRow(const QImage& homePage)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("scaled.png");
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_SCALE_FACTOR", QString::number(kScale));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QCoreApplication::applicationFilePath(), {"--scaled", file});
    if (!run.waitForFinished(2 * kStartTimeoutMs) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        throw std::runtime_error("the run at 200 % failed");
    const QImage scaled(file);
    if (scaled.size() != homePage.size() * kScale)
        throw std::runtime_error("the window at 200 % does not have twice the size");
    const QImage doubled = homePage.copy(kTitleBarPart)
                               .scaled(kTitleBarPart.size() * kScale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return {{"At 200 %: drawn from the 2x pictures", scaled.copy(Scaled(kTitleBarPart, kScale))},
            {"At 200 % from 1x pictures (every pixel doubled)", doubled}};
}

void Save(const QImage& picture, const char* file)
{
    if (!picture.save(QString::fromLocal8Bit(file), "PNG"))
        throw std::runtime_error(std::string("cannot write ") + file);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const bool scaled = argc == 3 && std::string_view(argv[1]) == "--scaled";
    if (argc != 2 && !scaled) {
        std::cerr << "usage: quilbra-contact-sheet [--scaled] OUT.png\n";
        return 2;
    }
    try {
        if (scaled) {
            Save(ShootProgram(HomePageShot).front().picture, argv[2]);
            return 0;
        }
        std::vector<Shot> shots = ShootProgram(AllShots);
        // The scaled pictures make a row of their own.
        while (shots.size() % kColumns != 0)
            shots.push_back({});
        for (Shot& shot : ScaledRow(shots.front().picture))
            shots.push_back(std::move(shot));
        Save(LayOut(shots), argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "quilbra-contact-sheet: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
