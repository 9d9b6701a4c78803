#include "LinePicker.h"

#include <array>

FormHook<LinePickAnswer(const LinePickRequest&)>& LinePickerHook(LinePickerKind kind)
{
    static std::array<FormHook<LinePickAnswer(const LinePickRequest&)>, kLinePickerKindCount> hooks;
    return hooks.at(std::size_t(kind));
}

LinePickAnswer PickLineVariants(const LinePickRequest& request)
{
    bool ok = true;
    LinePickAnswer answer = LinePickerHook(request.kind).call(ok, request);
    answer.available = ok;
    return answer;
}
