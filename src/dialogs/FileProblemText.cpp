/*
 * Builds the message the user reads about file problems. A heading is chosen by the problem's
 * kind, and the path follows on its own line. After that comes either where a set-aside file went
 * or the reason in parentheses. All texts come from the given lookup, so the same code serves any
 * language table. Several problems are joined with a blank line between them.
 */
#include "dialogs/FileProblemText.h"

#include <cstring>

namespace {

TextId HeadingOf(FileProblem::Kind kind)
{
    switch (kind) {
    case FileProblem::Kept:
        return TextId::FileKeptHeading;
    case FileProblem::SetAside:
        return TextId::FileSetAsideHeading;
    case FileProblem::NotSaved:
        return TextId::FileNotSavedHeading;
    }
    // Reached only for a kind value outside the three named ones.
    return TextId::FileKeptHeading;
}

std::string ReasonOf(const FileProblem& problem, const TextLookup& text)
{
    switch (problem.reason) {
    case FileProblem::SystemError:
        // The reason for a system error is the C library's message for the stored error number,
        // not a text from the lookup.
        return std::strerror(problem.error);
    case FileProblem::NotRegular:
        return std::string(text(TextId::NotRegularFileReason));
    case FileProblem::Link:
        return std::string(text(TextId::BrokenLinkReason));
    case FileProblem::ForeignLink:
        return std::string(text(TextId::ForeignLinkReason));
    }
    return {};
}

} // namespace

std::string FileProblemText(const FileProblem& problem, const TextLookup& text)
{
    std::string result = std::string(text(HeadingOf(problem.kind))) + "\n" + problem.path.string();
    if (problem.kind == FileProblem::SetAside)
        return result + "\n" + std::string(text(TextId::SetAsideAs)) + " " + problem.setAsideTo.string();
    return result + " (" + ReasonOf(problem, text) + ")";
}

std::string FileProblemsText(const std::vector<FileProblem>& problems, const TextLookup& text)
{
    std::string result;
    for (const FileProblem& problem : problems)
        result += (result.empty() ? "" : "\n\n") + FileProblemText(problem, text);
    return result;
}
