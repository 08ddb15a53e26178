/*
 * Routes text written to a std::ostream into the InstanceLog category one line at a time, through
 * a stream buffer that collects characters until a newline.
 */
#include "platform/InstanceLog.h"

#include <streambuf>
#include <string>

Q_LOGGING_CATEGORY(InstanceLog, "quilbra.instance", QtInfoMsg)

namespace {

class LinesToLog final : public std::streambuf {
protected:
    // No buffer is ever set, so every character comes here. Text after the last newline waits in
    // line_ and is not logged until a newline follows.
    int overflow(int c) override
    {
        if (c == traits_type::eof())
            return traits_type::not_eof(c);
        if (c != '\n') {
            line_ += static_cast<char>(c);
            return c;
        }
        qCDebug(InstanceLog).noquote() << QString::fromStdString(line_);
        line_.clear();
        return c;
    }

private:
    std::string line_;
};

} // namespace

std::ostream& InstanceDebugStream()
{
    static LinesToLog lines;
    static std::ostream stream(&lines);
    return stream;
}
