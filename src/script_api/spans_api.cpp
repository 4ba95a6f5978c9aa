#include "core/text/string_helper.h"
#include "script/api.h"

namespace {

template <class Span>
script::ClassBinding<Span> BindSpan(script::Api& api, const char* name) {
    return api.Class<Span>(name)
        .Field("bHas", &Span::bHas)
        .Field("nStartIndex", &Span::nStartIndex)
        .Field("nEndIndex", &Span::nEndIndex)
        .Field("nLength", &Span::nLength)
        .Field("sAffect", &Span::sAffect);
}

void Bind(script::Api& api) {
    BindSpan<SpanStyleNormal>(api, "SpanStyleNormal");
    BindSpan<SpanStyleColor>(api, "SpanStyleColor").Field("sColor", &SpanStyleColor::sColor);

    api.Class<StringHelper>("StringHelper")
        .Constant("c_sStyleColor", StringHelper::c_sStyleColor)
        .Constant("c_sStyleVip", StringHelper::c_sStyleVip)
        .Constant("c_sStyleMoney", StringHelper::c_sStyleMoney)
        .StaticField("s_sColorStr", &StringHelper::s_sColorStr)
        .Static("FilterColorMsg", &StringHelper::FilterColorMsg)
        .Static("HasSpanStyle", &StringHelper::HasSpanStyle)
        .Static("CombineColor", &StringHelper::CombineColor)
        .Static("ParsingSpanStyleColor", &StringHelper::ParsingSpanStyleColor)
        .Static("ParsingSpanStyleNormal", &StringHelper::ParsingSpanStyleNormal);
}

const script::Binding binding(Bind);

}  // namespace
