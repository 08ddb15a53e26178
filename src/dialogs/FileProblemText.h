#pragma once

#include "i18n/TextId.h"
#include "profiles/FileProblem.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The texts of one language (LangText, or one table for the command-line tool).
using TextLookup = std::function<std::string_view(TextId)>;

// What the user reads about problem: what happened, the file and why, and where a damaged file
// went.
std::string FileProblemText(const FileProblem& problem, const TextLookup& text);

// Those of several problems, one after another.
std::string FileProblemsText(const std::vector<FileProblem>& problems, const TextLookup& text);
