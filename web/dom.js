// What several of the page's modules do with the document, written once:
// an element looked up by its id as the kind the caller needs, and a text
// handed to the user as a file.

/**
 * @overload
 * @param {string} id
 * @returns {HTMLElement}
 */
/**
 * @template {HTMLElement} T
 * @overload
 * @param {string} id
 * @param {new () => T} kind
 * @returns {T}
 */
/**
 * The page's element with this id; a missing one, or one of another kind,
 * is the page's own fault and throws at once.
 * @param {string} id
 * @param {new () => HTMLElement} [kind]
 * @returns {HTMLElement}
 */
export function $(id, kind = HTMLElement) {
  const found = document.getElementById(id);
  if (!(found instanceof kind)) throw new Error(`the page has no ${kind.name} with the id "${id}"`);
  return found;
}

/**
 * Offers a text as a file to download.
 * @param {string} text
 * @param {string} name the file's name
 * @param {string} type its MIME type
 */
export function downloadText(text, name, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], { type }));
  link.download = name;
  link.click();
  URL.revokeObjectURL(link.href);
}
