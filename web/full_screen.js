// The page in full screen and back, from a button shown only where the
// browser offers it (a phone's browser may not): page_start.js shows it,
// before the header is first laid out.

/**
 * @param {HTMLButtonElement} button
 * @param {(text: string) => void} say why the browser would not
 */
export function installFullScreen(button, say) {
  if (!document.fullscreenEnabled) return;
  button.addEventListener('click', () => {
    if (document.fullscreenElement) {
      void document.exitFullscreen();
      return;
    }
    document.documentElement.requestFullscreen().catch((error) => {
      say(`The page cannot go full screen: ${error instanceof Error ? error.message : String(error)}.`);
    });
  });
  document.addEventListener('fullscreenchange', () => {
    button.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
  });
}
