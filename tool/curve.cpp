#include "tool/curve.h"

#include <muParser.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry/catalogue.h"
#include "geometry/pi.h"
#include "tool/failure.h"
#include "tool/text.h"

struct CurveParser {
    mu::Parser parser;
    double x = 0;

    CurveParser() = default;
    // The parser holds &x: a copy would read the original's x.
    CurveParser(const CurveParser&) = delete;
    CurveParser& operator=(const CurveParser&) = delete;
};

namespace {

// muparser's own _pi has 13 digits; these are the doubles nearest pi and e.
void defineConstants(mu::Parser& parser) {
    parser.ClearConst();
    parser.DefineConst("pi", PI);
    parser.DefineConst("e", 2.71828182845904523536);
}

// `at` counts from 0, or is -1 when there is no position; the message counts
// from 1, and an expression that stops short stops one past its end.
std::string message(const std::string& option, const std::string& text, int at, const std::string& reason) {
    std::string where;
    if (at >= 0) where = "at position " + std::to_string(std::min<size_t>(at + 1, text.size() + 1)) + ": ";
    return option + " " + inQuotes(text) + ": " + where + reason;
}

// muparser's message without the position it writes into some of them and
// without the blank it appends to the text, which ends some tokens.
std::string reason(const mu::ParserError& error) {
    std::string text = error.GetMsg();
    for (const char* phrase : {" found at position ", " at expression position ", " at position ", " (position: "}) {
        size_t at = text.find(phrase);
        if (at == std::string::npos) continue;
        size_t end = text.find_first_not_of("-0123456789", at + std::strlen(phrase));
        if (end != std::string::npos && text[end] == ')') end++;
        text.erase(at, end == std::string::npos ? end : end - at);
        break;
    }
    while (!text.empty() && std::strchr(".! ", text.back())) text.pop_back();
    std::string token = error.GetToken();
    size_t end = token.find_last_not_of(' ');
    std::string trimmed = end == std::string::npos ? token : token.substr(0, end + 1);
    size_t at = text.find('"' + token + '"');
    if (at != std::string::npos) text.replace(at, token.size() + 2, '"' + trimmed + '"');
    if (!trimmed.empty() && trimmed[0] == '|') text += " (write abs(x) for |x|)";
    return text;
}

// muparser takes "x,1" as two results and "x=1" as setting x; a curve or a
// number is one value, so this finds the comma or the '=' that it took.
int topLevelComma(const std::string& text) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '(') depth++;
        if (text[i] == ')') depth--;
        if (text[i] == ',' && depth == 0) return static_cast<int>(i);
    }
    return -1;
}
int assignment(const std::string& text) {
    for (size_t i = 0; i < text.size(); i++)
        if (text[i] == '=' && (i == 0 || !std::strchr("<>!=", text[i - 1])) &&
            (i + 1 == text.size() || text[i + 1] != '='))
            return static_cast<int>(i);
    return -1;
}

// Evaluates once, since muparser reads the text only at the first Eval.
// The expression starts at `from` in `text`, which refusals quote whole,
// counting positions in it.
double evaluate(const std::string& option, const std::string& text, mu::Parser& parser, size_t from = 0) {
    const std::string expression = text.substr(from);
    const int shift = static_cast<int>(from);
    double value;
    try {
        parser.SetExpr(expression);
        value = parser.Eval();
    } catch (const mu::ParserError& error) {
        const int at = error.GetPos();
        throw BadInput(message(option, text, at < 0 ? at : at + shift, reason(error)));
    }
    if (parser.GetNumResults() > 1)
        throw BadInput(message(option, text, topLevelComma(expression) + shift, "Unexpected argument separator"));
    int at = assignment(expression);
    if (at >= 0) throw BadInput(message(option, text, at + shift, "Unexpected operator \"=\""));
    return value;
}

}  // namespace

Curve readCurve(const std::string& option, const std::string& text) {
    for (int i = 0; i < profileCount; i++)
        if (text == profiles[i].name) return Curve{text, i, nullptr};
    auto parser = std::make_shared<CurveParser>();
    defineConstants(parser->parser);
    parser->parser.DefineVar("x", &parser->x);
    evaluate(option, text, parser->parser);
    return Curve{text, -1, parser};
}

double readConstant(const std::string& option, const std::string& text) { return readConstantIn(option, text, 0); }

double readConstantIn(const std::string& option, const std::string& text, size_t from) {
    mu::Parser parser;
    defineConstants(parser);
    const double result = evaluate(option, text, parser, from);
    if (!std::isfinite(result))
        throw BadInput(message(option, text, -1,
                               std::string("the value is ") + (std::isnan(result) ? "nan" : result > 0 ? "inf" : "-inf") +
                                   ", not a finite number"));
    return result;
}

bool namesX(const std::string& text) {
    mu::Parser withX, without;
    double x = 0;
    defineConstants(withX);
    defineConstants(without);
    withX.DefineVar("x", &x);
    try {
        withX.SetExpr(text);
        withX.Eval();
    } catch (const mu::ParserError&) {
        return false;
    }
    try {
        without.SetExpr(text);
        without.Eval();
    } catch (const mu::ParserError&) {
        return true;
    }
    return false;
}

Interval readInterval(const std::string& option, const std::string& text) {
    const int comma = topLevelComma(text);
    // One comma outside parentheses, no more: "0,1,2" is three values.
    if (comma < 0 || topLevelComma(text.substr(comma + 1)) >= 0)
        throw BadInput(option + " " + inQuotes(text) + ": expected A,B: two constant expressions such as 0,pi");
    const double first = readConstant(option, text.substr(0, comma)), last = readConstant(option, text.substr(comma + 1));
    if (!(first < last)) throw BadInput(option + " " + inQuotes(text) + ": expected A < B");
    return {first, last};
}

double valueAt(const Curve& curve, double x) {
    if (curve.builtIn >= 0) return profiles[curve.builtIn].value(x);
    curve.parser->x = x;
    return curve.parser->parser.Eval();
}

// One Eval a point. muparser's bulk Eval, on OpenMP threads in Debian's
// build, was no faster on one core and twice as fast on 15 idle ones, but
// on a busy machine, or on two cores in some memory layouts, up to 2.5
// times slower than this loop.
void valuesAt(const Curve& curve, const double* x, double* y, std::size_t n) {
    if (curve.builtIn >= 0) {
        double (*f)(double) = profiles[curve.builtIn].value;
        for (std::size_t i = 0; i < n; i++) y[i] = f(x[i]);
        return;
    }
    CurveParser& p = *curve.parser;
    for (std::size_t i = 0; i < n; i++) {
        p.x = x[i];
        y[i] = p.parser.Eval();
    }
}
