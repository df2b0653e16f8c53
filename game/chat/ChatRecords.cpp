/*
 * Moves chat lines and player statistics rows to and from their wire form and renders them as one
 * line of text. Fields are told apart by position, so write and read of a record must handle them
 * in the same order, and the size must count the same bytes. The records meet a short body
 * differently: a chat line is built aside and moved in at the end, while a statistics row asks for
 * its whole fixed length first.
 */
#include "game/chat/ChatRecords.h"

#include "config/converters/EnumConverters.h"
#include "protocol/records/RecordIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;

// ---- CChatMessageInfo ----

void CChatMessageInfo::write(COutStream& out) const {
    rec::putI32(out, level);
    rec::putText(out, creationTime);
    rec::putU32(out, authorId);
    rec::putText(out, author);
    rec::putText(out, message);
    rec::putLetter(out, messageType);
    rec::putText(out, color);
}

void CChatMessageInfo::read(CInStream& in) {
    CChatMessageInfo incoming;
    incoming.level = rec::getI32(in);
    rec::getText(in, incoming.creationTime);
    incoming.authorId = rec::getU32(in);
    rec::getText(in, incoming.author);
    rec::getText(in, incoming.message);
    // The letter comes back wider than the member, hence the cast to eight bits.
    incoming.messageType = static_cast<std::int8_t>(rec::getLetter(in));
    rec::getText(in, incoming.color);
    *this = std::move(incoming);
}

std::uint32_t CChatMessageInfo::size() const {
    // The 9 fixed bytes are level (4), authorId (4) and messageType (1). A field added to write
    // must be counted here as well.
    return 9 + rec::sizeText(creationTime) + rec::sizeText(author) + rec::sizeText(message) +
           rec::sizeText(color);
}

CStringUtf8 CChatMessageInfo::toString() const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    out.append("CChatMessageInfo( level=");
    out.appendInt(level);
    out.append(", creationTime=");
    out.append(creationTime);
    out.append(", authorId=");
    out.appendUInt(authorId);
    out.append(", author=");
    out.append(author);
    // The text order is not the wire order: here the type precedes the message.
    out.append(", messageType=");
    out.appendInt(messageType);
    out.append(", message=");
    out.append(message);
    out.append(", m-color=");
    out.append(color);
    out.append(")");
    return out;
}

bool CChatMessageInfo::operator==(const CChatMessageInfo& other) const {
    return level == other.level && authorId == other.authorId && author == other.author &&
           creationTime == other.creationTime && message == other.message && color == other.color &&
           messageType == other.messageType;
}

// ---- CPlayerStatisticInfo ----

void CPlayerStatisticInfo::write(COutStream& out) const {
    rec::putU32(out, plr1);
    rec::putU32(out, plr2);
    rec::putLetter(out, GT);
    for (std::uint32_t counter : {numHands, vpip, pfr, bet3, foldToBet3, afq, cbet, wtsd, wsd})
        rec::putU32(out, counter);
}

void CPlayerStatisticInfo::read(CInStream& in) {
    // All 45 bytes are asked for before a member changes, because the reads below go straight into
    // this object.
    in.require(kWireSize);
    plr1 = rec::getU32(in);
    plr2 = rec::getU32(in);
    GT = rec::getLetter(in);
    // Pointers let the loop fill the members themselves; their order must match the list in write.
    for (std::uint32_t* counter :
         {&numHands, &vpip, &pfr, &bet3, &foldToBet3, &afq, &cbet, &wtsd, &wsd})
        *counter = rec::getU32(in);
}

CStringUtf8 CPlayerStatisticInfo::toString() const {
    CStringUtf8 out("CPlayerStatisticInfo( ");
    // fieldsText is virtual, so a derived row changes the text between the brackets without
    // overriding this method.
    out.append(fieldsText());
    out.append(" )");
    return out;
}

CStringUtf8 CPlayerStatisticInfo::fieldsText() const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    out.append("plr1=");
    out.appendUInt(plr1);
    out.append(", plr2=");
    out.appendUInt(plr2);
    out.append(", GT=");
    out.append(gameTypeConverter().byValue(GT).key);
    const struct {
        const char* label;
        std::uint32_t value;
    } counters[] = {{", numHands=", numHands},
                    {", vpip=", vpip},
                    {", pfr=", pfr},
                    {", bet3=", bet3},
                    {", foldToBet3=", foldToBet3},
                    {", afq=", afq},
                    {", cbet=", cbet},
                    {", wtsd=", wtsd},
                    {", wsd=", wsd}};
    for (const auto& counter : counters) {
        out.append(counter.label);
        out.appendUInt(counter.value);
    }
    return out;
}

}  // namespace Zevaz
