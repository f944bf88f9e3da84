/*
 * Builds a compact JSON array from ordered members, indents it, compares the text exactly, then
 * parses it back with Qt's reader.
 */
#include "support/ReferenceJson.h"
#include "util/OrderedJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

TEST(OrderedJson, KeepsMemberOrderAndStaysValidJson)
{
    // The names z, a, m, e are out of alphabetical order, so sorting, as QJsonObject does, would
    // show. The string holds brackets, commas and colons that indenting must leave alone.
    const QByteArray compact = ReferenceJson::array({ReferenceJson::object({
        {QStringLiteral("z"), OrderedJson::value(QStringLiteral("a \"quoted\" {text}, [with] \\ : marks"))},
        {QStringLiteral("a"), OrderedJson::value(QJsonObject{{QStringLiteral("k"), 1.5}})},
        {QStringLiteral("m"), OrderedJson::value(QJsonArray{})},
        {QStringLiteral("e"), OrderedJson::value(QJsonObject{})},
    })});
    const QByteArray pretty = ReferenceJson::indented(compact);
    EXPECT_EQ(pretty.toStdString(),
              "[\n"
              "    {\n"
              "        \"z\": \"a \\\"quoted\\\" {text}, [with] \\\\ : marks\",\n"
              "        \"a\": {\n"
              "            \"k\": 1.5\n"
              "        },\n"
              "        \"m\": [],\n"
              "        \"e\": {}\n"
              "    }\n"
              "]\n");
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(pretty, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    // Equality of parsed documents ignores member order; the text comparison above covers that.
    EXPECT_EQ(parsed, QJsonDocument::fromJson(compact));
    EXPECT_EQ(ReferenceJson::indented("[]"), "[]\n");
}
