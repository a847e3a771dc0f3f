// SPDX-License-Identifier: GPL-3.0-or-later
// toInteger, toDecimal and toDate over any text: each accepts the text or fails
// with its own message naming the text, and every value accepted comes back
// from its text form as the same value.

#include "values/conversions.h"

#include "fuzz_check.h"
#include "values/date_time.h"
#include "values/failure.h"
#include "values/text_forms.h"

#include <cstddef>
#include <cstdint>

namespace {

template <class Convert> bool accepts(Convert convert, const QString& text, const QString& failureMessage) {
    try {
        convert(text);
        return true;
    } catch (const hk::Failure& failure) {
        require(failure.message() == failureMessage, "the failure names the text", failure.message());
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    if (accepts(hk::toInteger, text, hk::notIntegerMessage(text))) {
        const std::int32_t value = hk::toInteger(text);
        require(hk::toInteger(hk::integerText(value)) == value, "integer round trip", text);
    }
    if (accepts(hk::toDecimal, text, hk::notDecimalMessage(text))) {
        const hk::Decimal value = hk::toDecimal(text);
        const QString form = hk::generalText(value);
        require(hk::toDecimal(form) == value, "decimal round trip", text + " -> " + form);
        require(hk::generalText(hk::toDecimal(form)) == form, "general text is a fixed point", form);
    }
    if (accepts(hk::toDate, text, hk::notDateMessage(text))) {
        const hk::DateTime value = hk::toDate(text);
        require(hk::toDate(hk::dateText(value)) == value, "date round trip",
                text + " -> " + hk::dateText(value));
    }
    return 0;
}
