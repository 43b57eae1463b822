// The header's "Another screen" for a shared flight: where another device
// opens this flight, as an address and a QR code, when the server was
// started for the network (the address carries its pairing code); else how
// to start it so.

/**
 * @param {HTMLButtonElement} button shown once the page has joined
 * @param {HTMLDialogElement} dialog
 * @param {boolean} paired whether the server listens on the network with a code
 */
export function offerOtherScreens(button, dialog, paired) {
  button.hidden = false;
  button.addEventListener('click', async () => {
    const body = /** @type {HTMLElement} */ (dialog.querySelector('.pairing-body'));
    body.replaceChildren(paired ? await pairingCard() : notOnTheNetwork());
    dialog.showModal();
  });
}

/** @returns {Promise<HTMLElement>} */
async function pairingCard() {
  const card = document.createElement('div');
  const answer = await fetch('pairing.json', { cache: 'no-store' });
  if (!answer.ok) {
    card.textContent = `The server did not give its address (${answer.status}).`;
    return card;
  }
  /** @type {{address: string, svg: string}} */
  const pairing = await answer.json();
  const code = document.createElement('img');
  code.src = URL.createObjectURL(new Blob([pairing.svg], { type: 'image/svg+xml' }));
  code.alt = `QR code of ${pairing.address}`;
  code.width = code.height = 220;
  const line = document.createElement('p');
  const link = document.createElement('code');
  link.textContent = pairing.address;
  line.append('Open ', link, ' on the other device (same network), or scan the code. ' +
              'It joins this flight; the code in the address keeps everyone else out.');
  card.append(code, line);
  return card;
}

/** @returns {HTMLElement} */
function notOnTheNetwork() {
  const text = document.createElement('p');
  const command = document.createElement('code');
  command.textContent = './scripts/main.sh --lan';
  text.append('This server listens on this machine only: every page opened here joins this flight. ' +
              'For a tablet or another computer, start it with ', command,
              ': it prints an address with a pairing code, and shows it here.');
  return text;
}
