// Stand-in for the web app when the real web build is missing: a title bar
// with the three window buttons, and the ready announcement.
const ipc = window.__VEXLO_IPC__;
let nextId = 1;
const call = (cmd, args = {}) => ipc && ipc.post(JSON.stringify({ id: nextId++, cmd, args }));
if (ipc) ipc.subscribe(() => {});

const root = document.getElementById('root');
root.innerHTML = `
  <header class="bar"><span>Vexlo</span>
    <span class="buttons">
      <button data-cmd="minimize_window">_</button>
      <button data-cmd="toggle_maximize">[]</button>
      <button data-cmd="close_window">X</button>
    </span>
  </header>
  <main>Fixture page</main>`;
for (const button of root.querySelectorAll('button')) {
  button.addEventListener('click', () => call(button.dataset.cmd));
}
call('plugin:event|emit', { event: 'frontend-ready', payload: null });
