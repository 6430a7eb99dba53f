/*
 * Collects command output and prints it in one go: either the text lines or the JSON document,
 * never both.
 */
#include "Output.h"

#include <cstdio>

Output::Output(bool bJson)
    : m_bJson(bJson)
{
}

void Output::line(const QString& sLine)
{
    m_Lines.append(sLine);
}

void Output::printNow(const QString& sLine)
{
    std::fputs((sLine + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void Output::flush()
{
    if (m_bJson)
    {
        // The document is indented by two spaces. Invalid UTF-8 in its strings is replaced rather
        // than making dump throw.
        std::fputs((m_Document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n").c_str(), stdout);
    }
    else
    {
        for (const QString& sLine : m_Lines)
        {
            std::fputs((sLine + QLatin1Char('\n')).toUtf8().constData(), stdout);
        }
    }
    std::fflush(stdout);
    // Clearing the lines means a second flush prints no text lines again; the document is kept.
    m_Lines.clear();
}
