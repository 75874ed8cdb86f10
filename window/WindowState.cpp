/*
 * Holds the two panes' folder lists, their background reads, the result counts and the look-alike
 * tips, and routes the window's calls among them. Before readPane, finishRead, compare or the
 * non-const list() touch a list, takeLookAlikes(true) waits for the look-alike search, which reads
 * the lists in place. finishRead answers both kinds of wake-up: it handles the search's first,
 * then one ended read.
 */
#include "window/WindowState.h"

#include "core/DisplayName.h"
#include "core/FileServices.h"
#include "core/PathSyntax.h"

#include <stdexcept>
#include <utility>

namespace tombreli::window {

namespace {

// Maps Memo1, Memo2 and Memo3 to 0, 1 and 2 in m_resultCounts; any other control throws.
std::size_t boxIndex(Control memo)
{
    switch (memo) {
    case Control::Memo1:
        return 0;
    case Control::Memo2:
        return 1;
    case Control::Memo3:
        return 2;
    default:
        throw std::invalid_argument("not a result box");
    }
}

} // namespace

WindowState::WindowState(FileServices& files, const NameOrder& order, const PathSyntax& syntax)
    : m_files(files)
    , m_syntax(syntax)
    , m_folders(syntax, files, files.workingFolder())
    , m_lists{FolderList(m_folders, files, order), FolderList(m_folders, files, order)}
{
    for (std::size_t pane = 0; pane < m_lists.size(); ++pane) {
        // Marks the pane once a change of its items is over; readPane and finishRead clear the
        // mark before taking a read and check it afterwards to learn whether the names were
        // replaced.
        m_lists[pane].setItemsHandler([this, pane](bool changing) {
            if (!changing) {
                m_namesChanged[pane] = true;
            }
        });
        m_reads[pane] = std::make_unique<BackgroundRead>(m_lists[pane], files, order, [this] {
            // Checked at each call rather than captured, because the handler may be set after the
            // reads are built.
            if (m_readEnded) {
                m_readEnded();
            }
        });
    }
}

std::size_t WindowState::paneIndex(Control list)
{
    if (list == Pane1.list) {
        return 0;
    }
    if (list == Pane2.list) {
        return 1;
    }
    throw std::invalid_argument("not a folder list");
}

const FolderList& WindowState::list(Control list) const
{
    return m_lists[paneIndex(list)];
}

FolderList& WindowState::list(Control list)
{
    // The caller may change this list, which a running look-alike search reads by reference, so
    // the search is waited for first.
    takeLookAlikes(true);
    return m_lists[paneIndex(list)];
}

std::string WindowState::programFolderText() const
{
    return window::programFolderText(m_syntax, m_files.programPath());
}

void WindowState::open()
{
    if (m_open) {
        return;
    }
    m_open = true;
    for (FolderList& list : m_lists) {
        list.open();
    }
}

PaneRead WindowState::readPane(const Pane& pane, std::string_view fieldText)
{
    const std::size_t index = paneIndex(pane.list);
    takeLookAlikes(true);
    m_namesChanged[index] = false;
    PaneRead read;
    // The error is kept rather than passed on, so that names read before a failure are still
    // reported as changed.
    try {
        showFolderOfField(m_lists[index], m_syntax, fieldText);
    } catch (...) {
        read.error = std::current_exception();
    }
    read.namesChanged = m_namesChanged[index];
    return read;
}

void WindowState::setReadEndedHandler(std::function<void()> ended)
{
    m_readEnded = std::move(ended);
}

void WindowState::startRead(const Pane& pane, std::string_view fieldText)
{
    m_reads[paneIndex(pane.list)]->start(m_syntax, fieldText);
}

bool WindowState::stopReads()
{
    // Both reads are stopped before the results are combined; `||` on the calls themselves would
    // skip the second once the first had stopped.
    const bool stopped1 = m_reads[0]->stop();
    const bool stopped2 = m_reads[1]->stop();
    return stopped1 || stopped2;
}

bool WindowState::reading() const
{
    return m_reads[0]->running() || m_reads[1]->running();
}

std::optional<std::size_t> WindowState::namesSoFar(Control list) const
{
    return m_reads[paneIndex(list)]->namesSoFar();
}

WindowState::ReadProgress WindowState::readProgress(Control list, bool tick, bool shownNow) const
{
    const std::optional<std::size_t> names = namesSoFar(list);
    if (!names) {
        return {ReadProgress::Show::Hidden, {}};
    }
    // Only a read that lasts shows its progress: a quick one would flash.
    if (!tick && !shownNow) {
        return {ReadProgress::Show::AsItIs, {}};
    }
    return {ReadProgress::Show::Text, readingText(*names)};
}

bool WindowState::busyPointer() const
{
    for (const auto& read : m_reads) {
        if (read->namesSoFar().value_or(0) >= BusyFromName) {
            return true;
        }
    }
    return false;
}

std::optional<EndedRead> WindowState::finishRead()
{
    // The look-alike search's own wake-up: its tips, or its error, also one
    // kept while a read waited for the search.
    if (takeLookAlikes(false)) {
        return std::nullopt;
    }
    if (m_lookAlikeError) {
        std::rethrow_exception(std::exchange(m_lookAlikeError, nullptr));
    }
    // The read about to be taken changes a list the search reads.
    takeLookAlikes(true);
    // Pane 1 is looked at first, and each call takes at most one ended read; finish() returning
    // false means that pane's read has not ended.
    for (std::size_t index = 0; index < m_reads.size(); ++index) {
        m_namesChanged[index] = false;
        EndedRead ended{index == 0 ? &Pane1 : &Pane2, {}};
        try {
            if (!m_reads[index]->finish()) {
                continue;
            }
        } catch (...) {
            ended.read.error = std::current_exception();
        }
        ended.read.namesChanged = m_namesChanged[index];
        return ended;
    }
    return std::nullopt;
}

void WindowState::setBusyHandler(std::function<void(bool busy)> handler)
{
    for (FolderList& list : m_lists) {
        list.setBusyHandler(handler);
    }
}

void WindowState::compare(std::string_view lineEnd, const BoxFill& fill)
{
    constexpr std::array<Control, 3> Boxes{Control::Memo1, Control::Memo2, Control::Memo3};
    takeLookAlikes(true);
    // An error kept from an earlier search no longer speaks of these tips.
    m_lookAlikeError = nullptr;
    m_resultCounts = {};
    m_lookAlikes = {};
    // All three boxes are emptied before any is filled, so a fill that throws leaves no box
    // showing names from the previous compare.
    for (const Control memo : Boxes) {
        std::string empty;
        fill(memo, empty);
    }
    ResultTexts texts = compareLists(m_lists[0].Items(), m_lists[1].Items(), lineEnd);
    for (const Control memo : Boxes) {
        ResultText& result = texts.of(memo);
        fill(memo, result.text);
        // The count is kept only after fill has returned, so a box whose fill threw keeps none and
        // its tip shows the heading alone.
        m_resultCounts[boxIndex(memo)] = result.count;
        // The box holds its own copy now: the text's memory goes back at once
        // (assigning an empty text would keep it).
        std::string().swap(result.text);
    }
    const NameList& list1 = m_lists[0].Items();
    const NameList& list2 = m_lists[1].Items();
    // Without a read-ended handler nothing could wake the window for the search's result, so the
    // tips are computed here instead.
    if (!m_readEnded) {
        m_lookAlikes = lookAlikeTips(list1, list2, texts.matches);
        return;
    }
    if (!m_lookAlikeSearch) {
        // Made on the first compare that needs it; the callback forwards to m_readEnded, which the
        // check above shows is set.
        m_lookAlikeSearch = std::make_unique<LookAlikeSearch>([this] { m_readEnded(); });
    }
    m_lookAlikeSearch->start(list1, list2, std::move(texts.matches));
}

bool WindowState::takeLookAlikes(bool wait)
{
    if (!m_lookAlikeSearch) {
        return false;
    }
    try {
        if (std::optional<LookAlikeTips> tips =
                wait ? m_lookAlikeSearch->wait() : m_lookAlikeSearch->finish()) {
            m_lookAlikes = std::move(*tips);
            return true;
        }
    } catch (...) {
        // The error is kept for finishRead to raise on the search's own wake-up, and no tips are
        // taken.
        m_lookAlikeError = std::current_exception();
    }
    return false;
}

bool WindowState::working() const
{
    return reading() || (m_lookAlikeSearch && m_lookAlikeSearch->pending());
}

std::optional<std::size_t> WindowState::resultCount(Control memo) const
{
    return m_resultCounts[boxIndex(memo)];
}

TipLines WindowState::listTip(Control list, std::optional<std::size_t> row, bool cutOff) const
{
    const FolderList& names = this->list(list);
    // A row past the last name, such as one below the final row, gets the list's area tip.
    if (!row || *row >= names.Count()) {
        return listAreaTip(m_syntax, names.Directory(), names.Count());
    }
    return nameTipLines(names.item(*row), cutOff);
}

TipLines WindowState::boxTip(Control memo, std::optional<std::string_view> shownLine) const
{
    TipLines lines = shownLine ? boxLineTip(*shownLine) : boxAreaTip(memo, resultCount(memo));
    // The shown line's escapes are undone first, because LookAlikeTips keys its maps on names as
    // listed, not as shown.
    TipLines lookAlikes =
        shownLine ? m_lookAlikes.lineTip(memo, nameFromDisplay(*shownLine)) : m_lookAlikes.areaTip(memo);
    lines.insert(lines.end(), lookAlikes.begin(), lookAlikes.end());
    return lines;
}

} // namespace tombreli::window
