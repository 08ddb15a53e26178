/* Exports the focused window's process id, WM class and title on the session bus, for Quilbra
 * Mouse: GNOME Shell tells no other program which window is in front. */
const { Gio, GLib, Meta } = imports.gi;

const BUS_NAME = 'io.github.quilbra_mouse.ForegroundWindow';
const OBJECT_PATH = '/io/github/quilbra_mouse/ForegroundWindow';
const INTERFACE = `<node>
  <interface name="io.github.quilbra_mouse.ForegroundWindow1">
    <property name="Focused" type="(iss)" access="read"/>
    <method name="Windows">
      <arg type="a(iss)" direction="out" name="windows"/>
    </method>
    <signal name="FocusChanged">
      <arg type="i" name="pid"/>
      <arg type="s" name="wmClass"/>
      <arg type="s" name="title"/>
    </signal>
  </interface>
</node>`;

function describe(window) {
    if (!window)
        return [0, '', ''];
    return [Math.max(window.get_pid(), 0), window.get_wm_class() || '', window.get_title() || ''];
}

class ForegroundWindow {
    get Focused() {
        return describe(global.display.focus_window);
    }

    Windows() {
        return global.get_window_actors()
            .map(actor => actor.meta_window)
            .filter(window => window.get_window_type() === Meta.WindowType.NORMAL)
            .map(describe);
    }
}

class Extension {
    enable() {
        this._object = Gio.DBusExportedObject.wrapJSObject(INTERFACE, new ForegroundWindow());
        this._object.export(Gio.DBus.session, OBJECT_PATH);
        this._name = Gio.bus_own_name_on_connection(Gio.DBus.session, BUS_NAME, Gio.BusNameOwnerFlags.NONE, null, null);
        this._focusHandler = global.display.connect('notify::focus-window', () => {
            const focused = new GLib.Variant('(iss)', describe(global.display.focus_window));
            this._object.emit_signal('FocusChanged', focused);
            this._object.emit_property_changed('Focused', focused);
        });
    }

    disable() {
        global.display.disconnect(this._focusHandler);
        Gio.bus_unown_name(this._name);
        this._object.unexport();
        this._object = null;
    }
}

function init() {
    return new Extension();
}
