// Every text of the shown page that does not fit its box, one line per fault:
// "<kind>: <text> (<what was measured>)". Run as a function body.
const SHORT_TOKENS = 3;
const SHORT_LENGTH = 24;
// Chinese and Japanese labels are a few characters; longer runs are
// sentences, which break between characters.
const SHORT_CJK_LENGTH = 12;
const cjk = /[\p{Script=Han}\p{Script=Hiragana}\p{Script=Katakana}]/u;
const sentencePunctuation = /[、。，；！？]/u;
const problems = [];
const latin = /[\p{Script=Latin}\p{Nd}]/u;

const shown = (element) => {
  for (let node = element; node; node = node.parentElement) {
    const style = getComputedStyle(node);
    if (style.display === 'none' || style.visibility === 'hidden' || style.opacity === '0')
      return false;
  }
  const box = element.getBoundingClientRect();
  // Texts kept for screen readers only sit in a 1-px clipped box.
  return box.width > 1 && box.height > 1;
};

// The line boxes a range of text spans, from the tops and bottoms of its rects.
const lineCount = (range) => {
  const rects = [...range.getClientRects()].filter((r) => r.width > 0.5 && r.height > 0.5)
    .sort((a, b) => a.top - b.top);
  let lines = 0;
  let bottom = -Infinity;
  for (const rect of rects) {
    if (rect.top >= bottom - 2) {
      lines += 1;
      bottom = rect.bottom;
    } else {
      bottom = Math.max(bottom, rect.bottom);
    }
  }
  return lines;
};

const charTop = (node, index) => {
  const range = document.createRange();
  range.setStart(node, index);
  range.setEnd(node, index + 1);
  const rect = [...range.getClientRects()].find((r) => r.width > 0);
  return rect ? rect.top : null;
};

// Positions where a line begins in the middle of a Latin word.
const breaksInsideWords = (node) => {
  const text = node.data;
  const found = [];
  let lastTop = null;
  let lastIndex = -1;
  for (let i = 0; i < text.length; i++) {
    if (/\s/.test(text[i])) continue;
    const top = charTop(node, i);
    if (top === null) continue;
    if (lastTop !== null && top > lastTop + 2 && lastIndex === i - 1 &&
        latin.test(text[i - 1]) && latin.test(text[i])) {
      found.push(`${text.slice(Math.max(0, i - 8), i)}|${text.slice(i, i + 8)}`);
    }
    lastTop = top;
    lastIndex = i;
  }
  return found;
};

// Width of what an element holds, however wide its own box is.
const contentWidth = (element) => {
  const range = document.createRange();
  range.selectNodeContents(element);
  const box = range.getBoundingClientRect();
  return Math.min(box.width, Math.max(element.scrollWidth, box.width));
};

const innerWidth = (element) => {
  const style = getComputedStyle(element);
  return element.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
};

const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
for (let node = walker.nextNode(); node; node = walker.nextNode()) {
  const text = node.data.trim();
  const owner = node.parentElement;
  if (!text || !owner || !shown(owner) || owner.closest('script,style,svg')) continue;
  const range = document.createRange();
  range.selectNodeContents(node);
  const lines = lineCount(range);
  const short = text.split(/\s+/).length <= SHORT_TOKENS && text.length <= SHORT_LENGTH &&
    !(cjk.test(text) && (text.length > SHORT_CJK_LENGTH || sentencePunctuation.test(text)));
  const drawn = range.getBoundingClientRect();
  // The boxes around the text up to the first that clips it.
  let outside = null;
  for (let box = owner, depth = 0; box && box !== document.body && depth < 4;
       box = box.parentElement, depth++) {
    const style = getComputedStyle(box);
    if (style.overflowX !== 'visible') break;
    const outer = box.getBoundingClientRect();
    const left = outer.left + parseFloat(style.borderLeftWidth) + parseFloat(style.paddingLeft);
    const right = outer.right - parseFloat(style.borderRightWidth) - parseFloat(style.paddingRight);
    if (drawn.left < left - 0.5 || drawn.right > right + 0.5) {
      outside = { width: right - left };
      break;
    }
  }
  if (short && lines > 1) {
    problems.push(`wraps: ${text} (${lines} lines in a box ${owner.clientWidth} px wide)`);
  } else if (outside) {
    problems.push(`sticks out: ${text} (${Math.ceil(drawn.width)} px in a box ${Math.floor(outside.width)} px wide)`);
  } else if (lines > 1) {
    for (const place of breaksInsideWords(node)) problems.push(`breaks a word: ${place}`);
  }
}

for (const element of document.body.querySelectorAll('*')) {
  const style = getComputedStyle(element);
  if (style.textOverflow !== 'ellipsis' || !shown(element)) continue;
  const needed = element.scrollWidth;
  if (needed <= element.clientWidth + 1) continue;
  // The row the text stands in: the nearest box that holds something beside it.
  let cell = element;
  let row = element.parentElement;
  while (row && row !== document.body && row.children.length < 2) {
    cell = row;
    row = row.parentElement;
  }
  if (!row || row === document.body) continue;
  const rowStyle = getComputedStyle(row);
  const vertical = rowStyle.display.includes('flex') && rowStyle.flexDirection.startsWith('column');
  if (vertical || rowStyle.display === 'block') {
    const room = innerWidth(row);
    if (needed <= room - 1) problems.push(`cut: ${element.textContent.trim()} (needs ${needed} px, the row gives ${room})`);
    continue;
  }
  const gap = parseFloat(rowStyle.columnGap) || 0;
  const others = [...row.children].filter((child) => child !== cell && shown(child));
  // Grid columns share the row whatever they hold; a flex item keeps its own box.
  const grid = rowStyle.display.includes('grid');
  const width = (child) => grid ? contentWidth(child) : child.getBoundingClientRect().width;
  const used = others.reduce((sum, child) => sum + width(child), 0) + gap * others.length;
  const room = innerWidth(row) - used;
  if (needed <= room - 1) {
    problems.push(`cut: ${element.textContent.trim()} (needs ${needed} px, its row has ${Math.floor(room)} px)`);
  }
}
return problems;
