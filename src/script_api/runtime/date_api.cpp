/*
 * Gives scripts DateTime values with calendar parts, arithmetic, formatting and equality.
 */
#include "runtime/loop/date_time.h"
#include "script/api.h"

namespace {

using namespace runtime;

void Bind(script::Api& api) {
    // The last three arguments of Of default to 0. The parts have getters alone, so none can be
    // assigned.
    api.Class<DateTime>("Runtime.DateTime")
        .Factory(&DateTime::Of, script::Defaults(0, 0, 0))
        .Property("ticks", &DateTime::ticks)
        .Property("year", &DateTime::year)
        .Property("month", &DateTime::month)
        .Property("day", &DateTime::day)
        .Property("hour", &DateTime::hour)
        .Property("minute", &DateTime::minute)
        .Property("second", &DateTime::second)
        .Property("weekday", &DateTime::weekday)
        .Property("date", &DateTime::date)
        .Method("AddSeconds", &DateTime::AddSeconds)
        .Method("AddDays", &DateTime::AddDays)
        .Method("Format", &DateTime::Format)
        .Method("__eq", [](const Value& a, const Value& b) {
            // && stops at the first failed type check, so comparing a DateTime with a number gives
            // false and never runs FromValue on the number.
            return a.As<Box<DateTime>>() && b.As<Box<DateTime>>() && FromValue<DateTime>(a) == FromValue<DateTime>(b);
        });
}

const script::Binding binding(Bind);

}  // namespace
