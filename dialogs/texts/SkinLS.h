#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "game/format/ILocalizedTexts.h"

class CGlobalStrings;

namespace Zevaz::gui {

class CSkinsManagerBase;

// The texts of a window: the skin's string table wins over the global translations, each
// tried with the language-qualified key first. Every call reads the tables afresh, so a
// language or skin change shows in the next lookup. Each table is locked only for its own
// lookup, never two at once.
class CSkinLS : public ILocalizedTexts {
public:
    // The skin table consulted before the global one (may be null: global texts only).
    virtual CGlobalStrings* skinStrings() const = 0;

    kel::base::CStringUtf8 getString(const kel::base::CStringUtf8& key) const override;
    bool hasString(const kel::base::CStringUtf8& key) const override;
    kel::base::CStringUtf8 formatSpecialDateTime(
        const kel::base::CStringUtf8& utcDateTime) const override;

    // "%1" the text, "%2" the number in decimal.
    kel::base::CStringUtf8 getStringWithArgAndNumber(const kel::base::CStringUtf8& key,
                                                     const kel::base::CStringUtf8& text,
                                                     std::int32_t number) const;
    // "%1" the first text, "%2" the tournament id in unsigned decimal, "%3" the third text.
    kel::base::CStringUtf8 formatTournamentText(const kel::base::CStringUtf8& key,
                                                const kel::base::CStringUtf8& first,
                                                std::uint32_t tournamentId,
                                                const kel::base::CStringUtf8& third) const;
    // "%1" the signed number in decimal.
    kel::base::CStringUtf8 getStringWithSignedNumber(const kel::base::CStringUtf8& key,
                                                     std::int64_t number) const;

    // Local date (dateHint), date and time, or time of a UTC "yyyy-MM-dd hh:mm:ss" text; the
    // text itself when it does not parse.
    kel::base::CStringUtf8 formatDateTime(const kel::base::CStringUtf8& utc,
                                          const kel::base::CStringUtf8& dateHint) const;
    kel::base::CStringUtf8 formatDate(const kel::base::CStringUtf8& utc,
                                      const kel::base::CStringUtf8& dateHint,
                                      const kel::base::CStringUtf8& timeHint) const;
    kel::base::CStringUtf8 formatTime(const kel::base::CStringUtf8& utc,
                                      const kel::base::CStringUtf8& timeHint) const;
    kel::base::CStringUtf8 formatSpecialTime(const kel::base::CStringUtf8& utc) const;

    // The pattern "MMMM" gives way to the skin's month name for that month (a quoted literal).
    kel::base::CStringUtf8 applySkinMonthName(const kel::base::CStringUtf8& pattern,
                                              int month) const;

protected:
    ~CSkinLS() override = default;

private:
    // The text of key when a table has it, else the fallback.
    kel::base::CStringUtf8 textOr(const kel::base::CStringUtf8& key, const char* fallback) const;
};

// Date and time patterns of the system locale adapted to a hint (Qt pattern letters).
kel::base::CStringUtf8 buildDateFormat(const kel::base::CStringUtf8& hint);
kel::base::CStringUtf8 buildTimeFormat(const kel::base::CStringUtf8& hint);
kel::base::CStringUtf8 buildDateTimeFormat(const kel::base::CStringUtf8& dateHint,
                                           const kel::base::CStringUtf8& timeHint);
// The same over given system patterns (for tests and other locales).
kel::base::CStringUtf8 adaptDateFormat(const kel::base::CStringUtf8& hint,
                                       const kel::base::CStringUtf8& shortPattern,
                                       const kel::base::CStringUtf8& longPattern);
kel::base::CStringUtf8 adaptTimeFormat(const kel::base::CStringUtf8& hint,
                                       const kel::base::CStringUtf8& shortPattern,
                                       const kel::base::CStringUtf8& longPattern);

// A short-lived lookup over one skins manager; it must not outlive the manager.
class CSkinLSImpl final : public CSkinLS {
public:
    explicit CSkinLSImpl(CSkinsManagerBase* manager) : m_manager(manager) {}
    ~CSkinLSImpl() override = default;
    CGlobalStrings* skinStrings() const override;

private:
    CSkinsManagerBase* m_manager;
};

}  // namespace Zevaz::gui
