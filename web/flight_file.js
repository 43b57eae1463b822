// A flight saved to a file and restored from one. The host writes and reads
// the file (web/src/flight_state_file.*); here it is downloaded and picked.
import { downloadText } from './dom.js';

// A saved flight is some 15 KB. The text crosses into the host on its
// stack, so a larger file is refused before it is read.
const MAX_FILE_BYTES = 256 * 1024;

/**
 * @param {string} text the saved flight
 * @param {number} tick the tick it was saved at, for the file's name
 */
export function downloadFlight(text, tick) {
  downloadText(text, `tessel-flight-${tick}.json`, 'application/json');
}

/**
 * The text of a picked file, or throws with a sentence for the page.
 * @param {Pick<File, 'name' | 'size' | 'text'>} file
 * @returns {Promise<string>}
 */
export async function readFlightFile(file) {
  if (file.size > MAX_FILE_BYTES) {
    throw new Error(`${file.name} is ${file.size} bytes, more than a saved flight can be`);
  }
  const text = await file.text();
  // The host reads the text up to its first NUL: what follows one would go unread.
  const nul = text.indexOf('\0');
  if (nul >= 0) throw new Error(`the file holds a NUL character at character ${nul}, which no saved flight has`);
  return text;
}
