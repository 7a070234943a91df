/*
 * Registers a click handler under this component's own pointer, the key OnDestroy uses to remove
 * it; a click passes URL to the link opener.
 */
#include "game/ui/go_to_link_on_click.h"

#include "engine/services/link_opener.h"
#include "engine/ui/button.h"

void GoToLinkOnClick::Start() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Add(this, [this] { Clicked(); });
}

void GoToLinkOnClick::OnDestroy() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Remove(this);
}

void GoToLinkOnClick::Clicked() { engine::LinkOpener::Open(URL); }
