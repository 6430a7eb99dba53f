#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

// What a command prints on standard output: lines of text, or with --json one JSON document.
// Everything is collected and printed by flush() once the command has succeeded, so a command
// that fails prints nothing there. Only `lyr stream` prints as it goes (printNow).
class Output
{
public:
    explicit Output(bool bJson);

    bool json() const { return m_bJson; }

    void line(const QString& sLine);
    nlohmann::json& document() { return m_Document; }

    // Prints at once and keeps nothing: the statistics `lyr stream` reports every second.
    static void printNow(const QString& sLine);

    void flush();

private:
    const bool m_bJson;
    QStringList m_Lines;
    nlohmann::json m_Document = nlohmann::json::object();
};
